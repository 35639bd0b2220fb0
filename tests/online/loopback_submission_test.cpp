// The result request and the recording sent after it as they leave the machine: a real libcurl
// client against a server on loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "online/fixed_recording.h"
#include "online/loopback_server.h"
#include "online/payload_decoder.h"
#include "online/web_service.h"
#include "platform/posix/curl_http_client.h"

namespace vontra {
namespace {

using test::LoopbackServer;
using Reply = LoopbackServer::Reply;

// Request-line prefixes as the server reads them: path and query only, without scheme and host.
// The encoded payload follows "inf=" and runs up to " HTTP/1.1".
const std::string kGetLine = "GET /cgi/version.pl?hs&prg=Vontra&inf=";
const std::string kPostLine = "POST /cgi/version.pl?replay&prg=Vontra&inf=";

// The encoded payload of a request line that starts with `line`.
std::string InfOf(const std::string& request, const std::string& line) {
  // rfind at position 0 is a prefix test, so a GET checked against the POST line (or the reverse)
  // gives "" and the comparison fails instead of matching by chance.
  if (request.rfind(line, 0) != 0) return "";
  // For "GET /cgi/version.pl?hs&prg=Vontra&inf=AB HTTP/1.1\r\n..." this returns "AB".
  const size_t end = request.find(" HTTP/1.1\r\n");
  return end == std::string::npos ? "" : request.substr(line.size(), end - line.size());
}

// steady_clock is monotonic, so the time bounds below cannot be upset by a change to the system
// clock.
double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(LoopbackSubmission, RequestLineAndHeadersArriveAsBuilt) {
  LoopbackServer server({Reply::Ok});
  CurlHttpClient client;
  SendResult(client, server.Host(), "Max", 500, "_______");
  // Requests() stops the server and joins its thread, so the list is complete and no longer
  // changes once read.
  const auto& requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  const std::string& request = requests[0];
  EXPECT_EQ(test::DecodePayload(InfOf(request, kGetLine)),
            "type=0|name=Max|score=500|key=V|p=|add=_______|z=0")
      << request;
  // Each header is searched with the CR LF around it, so it only counts when it stands as a whole
  // line of the head.
  for (const char* header : {"\r\nAccept: text/html, */*\r\n", "\r\nContent-Type: text/html\r\n",
                             "\r\nUser-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"}) {
    EXPECT_NE(request.find(header), std::string::npos) << header;
  }
}

TEST(LoopbackSubmission, RecordingFollowsWithTheSamePayloadAndTheWholeBody) {
  // One reply per connection in order: the first answers the GET, the second the POST. A third
  // request would find nothing listening.
  LoopbackServer server({Reply::Ok, Reply::Accepted});
  CurlHttpClient client;
  // The default 3000 bytes hold NULs and CR LF, so a body cut at a NUL or with its line endings
  // rewritten fails the comparison at the end.
  test::FixedRecording recording(test::RecordingLikeBytes());
  SendResult(client, server.Host(), "Max", 500, "_______", &recording);
  const auto& requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  const std::string inf = InfOf(requests[0], kGetLine);
  ASSERT_FALSE(inf.empty()) << requests[0];
  EXPECT_EQ(InfOf(requests[1], kPostLine), inf) << requests[1].substr(0, 200);

  const std::string& post = requests[1];
  const size_t headEnd = post.find("\r\n\r\n");
  ASSERT_NE(headEnd, std::string::npos);
  // The head keeps its last CR LF so the final header line also ends in "\r\n" for the finds
  // below.
  const std::string head = post.substr(0, headEnd + 2);
  const auto bytes = test::RecordingLikeBytes();
  EXPECT_NE(head.find("\r\nContent-Type: application/x-vontra-recording\r\n"), std::string::npos)
      << head;
  EXPECT_NE(head.find("\r\nContent-Length: " + std::to_string(bytes.size()) + "\r\n"),
            std::string::npos)
      << head;
  // A server that does not answer "100 Continue" would otherwise cost the player a second.
  EXPECT_EQ(head.find("Expect:"), std::string::npos) << head;
  // The server reads exactly the announced Content-Length past the blank line, so this equality
  // shows both that the length was right and that every byte arrived unchanged.
  EXPECT_EQ(post.substr(headEnd + 4), std::string(bytes.begin(), bytes.end()));
}

// Both ways of having no recording, a null source or a source that yields an empty vector, must
// leave the GET as the only request.
TEST(LoopbackSubmission, NoUploadWithoutARecording) {
  for (const bool source : {false, true}) {
    SCOPED_TRACE(source ? "nothing recorded" : "no recording source");
    LoopbackServer server({Reply::Ok, Reply::Accepted});
    CurlHttpClient client;
    test::FixedRecording empty({});
    SendResult(client, server.Host(), "Max", 500, "_______", source ? &empty : nullptr);
    const auto& requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].rfind(kGetLine, 0), 0u);
  }
}

// However the service fails, the send costs the player at most one request's bounded wait
// (five seconds) beyond the answers that did come, and nothing escapes.
TEST(LoopbackSubmission, AFailingServiceCostsABoundedWaitAtMost) {
  struct Case {
    const char* what;
    std::vector<Reply> replies;  // empty: nothing listens
    size_t requests;
    double atMostSeconds;
  };
  // The 7-second cases each contain a Silent reply, which holds its connection until the client
  // gives up; the others must finish within 2 seconds.
  const std::vector<Case> cases = {
      {"result never answered", {Reply::Silent, Reply::Accepted}, 1, 7.0},
      {"result refused", {}, 0, 2.0},
      {"result answered with garbage", {Reply::Garbage, Reply::Accepted}, 1, 2.0},
      {"upload never answered", {Reply::Ok, Reply::Silent}, 2, 7.0},
      {"upload too large", {Reply::Ok, Reply::TooLarge}, 2, 2.0},
      {"upload answered with garbage", {Reply::Ok, Reply::Garbage}, 2, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With no replies there is no server; RefusingHost gives a freed loopback port, so the
    // connection is refused at once.
    auto server = c.replies.empty() ? nullptr : std::make_unique<LoopbackServer>(c.replies);
    const std::string host = server ? server->Host() : LoopbackServer::RefusingHost();
    CurlHttpClient client;
    // The TooLarge reply answers 413 without reading the body and closes, so a 200000-byte body is
    // still being sent when that answer comes.
    test::FixedRecording recording(test::RecordingLikeBytes(200000));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NO_THROW(SendResult(client, host, "Max", 500, "_______", &recording));
    EXPECT_LT(SecondsSince(start), c.atMostSeconds);
    if (server) {
      // "result never answered" expects 1 request: after the GET times out, no upload follows,
      // even though an Accepted reply was waiting.
      EXPECT_EQ(server->Requests().size(), c.requests);
    }
  }
}

// Post returns true only for a 2xx status: 202 and 200 count, while 413 and a reply that is not
// HTTP do not.
TEST(LoopbackSubmission, AnUploadCountsAsStoredOnlyWhenAnswered2xx) {
  struct Case {
    Reply reply;
    bool stored;
  };
  for (const Case& c : {Case{Reply::Accepted, true}, Case{Reply::Ok, true},
                        Case{Reply::TooLarge, false}, Case{Reply::Garbage, false}}) {
    // The enum class has no stream operator, so its number labels the trace.
    SCOPED_TRACE(static_cast<int>(c.reply));
    LoopbackServer server({c.reply});
    CurlHttpClient client;
    EXPECT_EQ(client.Post(server.Host() + "/cgi/version.pl?replay", RecordingUploadHeaders(),
                          test::RecordingLikeBytes()),
              c.stored);
  }
}

// The same client object must go from a POST back to a plain GET: the second request line starts
// with GET and no Content-Length from the upload remains.
TEST(LoopbackSubmission, TheClientGoesBackToGetAfterAnUpload) {
  LoopbackServer server({Reply::Accepted, Reply::Ok});
  CurlHttpClient client;
  ASSERT_TRUE(client.Post(server.Host() + "/up", RecordingUploadHeaders(), {1, 2, 3}));
  ASSERT_TRUE(client.Get(server.Host() + "/down", ResultRequestHeaders()));
  const auto& requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].rfind("GET /down HTTP/1.1\r\n", 0), 0u) << requests[1];
  EXPECT_EQ(requests[1].find("Content-Length"), std::string::npos) << requests[1];
}

}  // namespace
}  // namespace vontra
