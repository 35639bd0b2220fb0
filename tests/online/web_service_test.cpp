/*
 * Tests SendResult and the page addresses against HeadlessHttp, which keeps each GET and POST it
 * is given instead of sending them, so URLs, header lists and bodies can be compared whole.
 * FixedRecording supplies the recording and counts snapshots, and its OnSnapshot hook shows where
 * the snapshot falls relative to the requests. ThrowingHttp and FailingUploadHttp throw from the
 * GET or the POST, while SetSucceed and SetPostsSucceed make HeadlessHttp report refusal. Each
 * failure test checks that SendResult returns without throwing and how many requests and snapshots
 * it made.
 */
#include "online/web_service.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "online/fixed_recording.h"
#include "online/payload_decoder.h"
#include "platform/cp1251.h"
#include "platform/headless/headless_recorders.h"

namespace vontra {
namespace {

// The GET's header list is compared with ==, so order and exact spelling both count.
const std::vector<std::string> kExpectedHeaders = {
    "Accept: text/html, */*",
    "Content-Type: text/html",
    "User-Agent: Mozilla/3.0 (compatible; Indy Library)",
};

TEST(SendResult, OneGetWithTheFixedHeadersCarryingTheExactPayload) {
  HeadlessHttp http;
  // The name enters as CP1251 bytes, and the decoded payload must carry those same single bytes,
  // not UTF-8.
  const std::string_view name = "Ёжик"_w1251;
  SendResult(http, "http://scores.test:8080", name, 98765, "hi");
  ASSERT_EQ(http.Requests().size(), 1u);
  const auto& request = http.Requests()[0];
  EXPECT_EQ(request.Headers, kExpectedHeaders);
  const auto payload = test::DecodeRequest(request.Url, "http://scores.test:8080");
  ASSERT_TRUE(payload.has_value()) << request.Url;
  EXPECT_EQ(*payload,
            std::string("type=0|name=\xA8\xE6\xE8\xEA|score=98765|key=V|p=|add=hi|z=000"));
}

// Fails every request the way a broken network or a broken client might.
class ThrowingHttp : public IHttpClient {
 public:
  // Each call counts before the throw, so the test can tell that the GET was tried once and not
  // retried.
  bool Get(const std::string&, const std::vector<std::string>&) override {
    ++calls;
    throw std::runtime_error("network down");
  }
  int calls = 0;
};

TEST(SendResult, FailuresStaySilent) {
  HeadlessHttp refusing;
  refusing.SetSucceed(false);
  // A refused GET still leaves exactly one request and no retry.
  EXPECT_NO_THROW(SendResult(refusing, "http://h", "x", 1, ""));
  EXPECT_EQ(refusing.Requests().size(), 1u);
  ThrowingHttp throwing;
  EXPECT_NO_THROW(SendResult(throwing, "http://h", "x", 1, ""));
  EXPECT_EQ(throwing.calls, 1);
}

// The encoded payload after "inf=", or nothing when the address is not the given request's.
std::optional<std::string> InfOf(const std::string& url, const std::string& prefix) {
  if (url.rfind(prefix, 0) != 0) return std::nullopt;
  return url.substr(prefix.size());
}

TEST(SendResult, TheGamesRecordingFollowsTheResultWithTheSamePayload) {
  HeadlessHttp http;
  test::FixedRecording recording(test::RecordingLikeBytes());
  size_t getsBeforeSnapshot = 0;
  // The hook runs inside Snapshot before the bytes are returned, so the GET count at that moment
  // shows whether the result's GET came first.
  recording.OnSnapshot([&] { getsBeforeSnapshot = http.Requests().size(); });
  SendResult(http, "http://scores.test", "Max", 530, "_______", &recording);

  ASSERT_EQ(http.Requests().size(), 1u);
  ASSERT_EQ(http.Posts().size(), 1u);
  EXPECT_EQ(getsBeforeSnapshot, 1u) << "the recording is taken after the result's GET";
  const auto& post = http.Posts()[0];
  const auto getInf =
      InfOf(http.Requests()[0].Url, "http://scores.test/cgi/version.pl?hs&prg=Vontra&inf=");
  const auto postInf = InfOf(post.Url, "http://scores.test/cgi/version.pl?replay&prg=Vontra&inf=");
  ASSERT_TRUE(getInf.has_value()) << http.Requests()[0].Url;
  ASSERT_TRUE(postInf.has_value()) << post.Url;
  EXPECT_EQ(*postInf, *getInf);
  EXPECT_EQ(test::DecodePayload(*postInf), "type=0|name=Max|score=530|key=V|p=|add=_______|z=0");
  EXPECT_EQ(post.Body, test::RecordingLikeBytes());
  // The upload repeats the GET's headers except for Content-Type, which names the recording
  // format.
  EXPECT_EQ(post.Headers, (std::vector<std::string>{
                              "Accept: text/html, */*",
                              "Content-Type: application/x-vontra-recording",
                              "User-Agent: Mozilla/3.0 (compatible; Indy Library)",
                          }));
}

TEST(SendResult, NoUploadWithoutARecordingOrAResultTaken) {
  struct Case {
    const char* what;
    bool source;
    std::vector<uint8_t> bytes;
    bool snapshotThrows;
    bool getSucceeds;
    int snapshots;
  };
  // The snapshot counts differ by case: no source gives 0; an empty or failing recorder is asked
  // once; a failed GET gives 0, because the recording is never requested.
  const std::vector<Case> cases = {
      {"no recording source", false, {}, false, true, 0},
      {"nothing recorded", true, {}, false, true, 1},
      {"the recorder fails", true, test::RecordingLikeBytes(), true, true, 1},
      // The service holds no result to attach it to, and a dead one would cost a second wait.
      {"the result was not taken", true, test::RecordingLikeBytes(), false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessHttp http;
    // Only the last case makes the GET report failure; in the others the GET succeeds and the
    // recording itself is what is missing.
    http.SetSucceed(c.getSucceeds);
    test::FixedRecording recording(c.bytes, c.snapshotThrows);
    EXPECT_NO_THROW(SendResult(http, "http://h", "x", 1, "", c.source ? &recording : nullptr));
    EXPECT_EQ(http.Requests().size(), 1u);
    EXPECT_TRUE(http.Posts().empty());
    EXPECT_EQ(recording.Snapshots(), c.snapshots);
  }
}

// A GET that works and a POST that fails: refused, or thrown out of the client.
class FailingUploadHttp : public HeadlessHttp {
 public:
  // Only the upload throws; the GET is HeadlessHttp's own and succeeds, so the failure comes after
  // the result is taken.
  bool Post(const std::string&, const std::vector<std::string>&,
            const std::vector<uint8_t>&) override {
    ++posts;
    throw std::runtime_error("connection reset");
  }
  int posts = 0;
};

TEST(SendResult, AFailedUploadStaysSilent) {
  test::FixedRecording recording(test::RecordingLikeBytes());
  HeadlessHttp refusing;
  // Here POST reports refusal while the GET succeeds, so exactly one POST is made and not retried.
  refusing.SetPostsSucceed(false);
  EXPECT_NO_THROW(SendResult(refusing, "http://h", "x", 1, "", &recording));
  EXPECT_EQ(refusing.Posts().size(), 1u);
  FailingUploadHttp throwing;
  EXPECT_NO_THROW(SendResult(throwing, "http://h", "x", 1, "", &recording));
  EXPECT_EQ(throwing.posts, 1);
}

// Both pages are built from the host passed in: the world table appends its CGI path and query,
// and the home page is the host unchanged.
TEST(WebServiceAddresses, PagesOnTheSameHost) {
  EXPECT_EQ(WorldTableUrl("http://h.test"), "http://h.test/cgi/version.pl?prg=Vontra&show&type=0");
  EXPECT_EQ(HomePageUrl("http://h.test"), "http://h.test");
}

}  // namespace
}  // namespace vontra
