// A database that fails on demand under the service: every page and every result is answered
// 503 with one line while it fails, and served again as soon as it works.
#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "scores_service.h"
#include "store_fixture.h"

namespace vontra::scores {
namespace {

// Fixed clock for the service, so every result carries the same time.
constexpr int64_t kNow = 1'765'400'000;

// Delegates to a real store but throws from every call while the flag is set, so the service sees
// a database that fails; CountResults never checks, so the test can count stored rows whatever the
// flag.
class FailingStore final : public ScoreStore {
 public:
  FailingStore(std::unique_ptr<ScoreStore> inner, const std::atomic<bool>& failing)
      : inner_(std::move(inner)), failing_(failing) {}
  void Add(std::span<const NewResult> results) override {
    Check();
    inner_->Add(results);
  }
  std::vector<StoredResult> ResultsAfter(int64_t afterId, int64_t limit) override {
    Check();
    return inner_->ResultsAfter(afterId, limit);
  }
  int64_t CountResults() override { return inner_->CountResults(); }
  std::optional<int64_t> AttachRecording(const NewResult& result,
                                         std::string_view recording) override {
    Check();
    return inner_->AttachRecording(result, recording);
  }
  std::optional<VerifyJob> TakeJob(int64_t now) override {
    Check();
    return inner_->TakeJob(now);
  }
  void EndJob(const VerifyJob& job, const Verdict& verdict, int64_t now) override {
    Check();
    inner_->EndJob(job, verdict, now);
  }
  std::vector<StoredResult> VerifiedAfter(int64_t afterFeed, int64_t limit) override {
    Check();
    return inner_->VerifiedAfter(afterFeed, limit);
  }
  std::optional<std::string> VerifiedRecording(int64_t resultId) override {
    Check();
    return inner_->VerifiedRecording(resultId);
  }

 private:
  void Check() const {
    // Thrown before delegating, so a failed call never reaches the inner store and nothing is
    // written.
    if (failing_) throw std::runtime_error("injected failure");
  }
  std::unique_ptr<ScoreStore> inner_;
  const std::atomic<bool>& failing_;
};

// A result of the player "Ann", encoded as the game sends it.
std::string ResultTarget(int score) {
  const std::string payload =
      "type=0|name=Ann|score=" + std::to_string(score) + "|key=V|p=|add=_______|z=";
  // Padded with '0' to a multiple of 5 bytes, so the bits split evenly into 5-bit symbols: 5 bytes
  // are 40 bits, 8 characters.
  std::string padded = payload;
  while (padded.size() % 5 != 0) padded += '0';
  static constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXY123456789";
  std::string out;
  uint32_t acc = 0;
  int bits = 0;
  for (const unsigned char c : padded) {
    // Only the low `bits` bits are pending; older ones shifted higher are masked off by `& 31`.
    // After the first byte, bits is 8, one symbol takes the top 5, and 3 remain.
    acc = (acc << 8) | c;
    bits += 8;
    while (bits >= 5) {
      bits -= 5;
      out += kAlphabet[(acc >> bits) & 31];
    }
  }
  return "/cgi/version.pl?hs&prg=Vontra&inf=" + out;
}

class ServiceFailureTest : public ::testing::TestWithParam<std::string> {
 protected:
  // Handle answers through a callback; the promise turns that into a blocking call, and get()
  // keeps `reply` alive until the callback has run.
  Reply Ask(const std::string& target, std::string body = {}) {
    std::promise<Reply> reply;
    const char* method = body.empty() ? "GET" : "POST";
    service_.Handle(method, target, "10.0.0.1", std::move(body),
                    [&reply](Reply r) { reply.set_value(std::move(r)); });
    return reply.get_future().get();
  }
  static ServiceOptions Options() {
    ServiceOptions options;
    options.resultsPerMinute = 0;
    options.maxTableAge = std::chrono::milliseconds(0);  // every page reads the database
    return options;
  }

  // Declaration order is initialization order: the database and the flag come before the stores
  // that use them, and the service after the three stores it is given.
  test::FreshDatabase database_{GetParam()};
  std::atomic<bool> failing_{false};
  FailingStore writes_{OpenScoreStore(database_.Url()), failing_};
  FailingStore reads_{OpenScoreStore(database_.Url()), failing_};
  FailingStore side_{OpenScoreStore(database_.Url()), failing_};
  ScoresService service_{writes_, reads_, side_, Options(), [] { return kNow; }};
};

TEST_P(ServiceFailureTest, FailuresAre503AndTheNextRequestIsServed) {
  const std::string table = "/cgi/version.pl?prg=Vontra&show&type=0&all";
  const auto recordingOf = [](int score) {
    std::string target = ResultTarget(score);
    // Swapping "?hs&" (4 characters) for "?replay&" keeps the encoded result, so the upload names
    // the same result.
    return target.replace(target.find("?hs&"), 4, "?replay&");
  };
  ASSERT_EQ(Ask(ResultTarget(100)).status, 200);
  ASSERT_EQ(Ask(table).status, 200);  // cached now
  failing_ = true;
  for (const std::string& target :
       {ResultTarget(200), table, table + "&page=5", table + "&name=Ann", std::string("/"),
        std::string("/cgi/version.pl?prg=Vontra&show&type=0"), recordingOf(100),
        std::string("/replays/1")}) {
    // A body of "x" makes the recording uploads POSTs; the others stay GETs.
    const Reply reply = Ask(target, target.find("replay&") != std::string::npos ? "x" : "");
    EXPECT_EQ(reply.status, 503) << target;
    EXPECT_EQ(std::count(reply.body->begin(), reply.body->end(), '\n'), 1) << *reply.body;
  }
  EXPECT_EQ(Ask("/style.css").status, 200);  // nothing from the database
  failing_ = false;
  EXPECT_EQ(Ask(ResultTarget(300)).status, 200);
  const Reply page = Ask(table);
  ASSERT_EQ(page.status, 200);
  EXPECT_NE(page.body->find("<td>300</td>"), std::string::npos);
  EXPECT_EQ(Ask(table + "&name=Ann").status, 200);
  // Results 100 and 300; 200 was refused while failing.
  EXPECT_EQ(writes_.CountResults(), 2);  // the refused one was not stored
  // The recording refused during the failure is taken afterwards.
  EXPECT_EQ(Ask(recordingOf(100), "x").status, 202);
  EXPECT_EQ(Ask(recordingOf(100), "x").status, 404);  // that result has its recording now
}

// Every test runs against both backends; KindName names each instance.
INSTANTIATE_TEST_SUITE_P(Databases, ServiceFailureTest, ::testing::Values("sqlite", "postgresql"),
                         test::KindName);

}  // namespace
}  // namespace vontra::scores
