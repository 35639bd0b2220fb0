// The queue of recordings in each database: who gets which job, what a dead worker leaves, and
// the verified table's feed.
#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>

#include "ranking.h"
#include "score_store.h"
#include "store_fixture.h"
#include "table_sync.h"

namespace vontra::scores {
namespace {

constexpr int64_t kNow = 1'765'400'000;

NewResult Claim(std::string name, int32_t score, std::string address = "10.0.0.1") {
  return {std::move(name), score, "_______", std::move(address), kNow};
}

const Verdict kVerified{JobState::kVerified, "", "frames=10"};

class VerificationQueueTest : public ::testing::TestWithParam<std::string> {
 protected:
  std::unique_ptr<ScoreStore> Open() { return OpenScoreStore(database_.Url()); }

  test::FreshDatabase database_{GetParam()};
  std::unique_ptr<ScoreStore> store_ = Open();
};

TEST_P(VerificationQueueTest, ARecordingJoinsTheNewestMatchingResultOfItsSender) {
  store_->Add(std::vector{Claim("Pilot", 530)});
  store_->Add(std::vector{Claim("Pilot", 530, "10.0.0.2"), Claim("Pilot", 400)});
  const auto results = store_->ResultsAfter(0, 10);
  ASSERT_EQ(results.size(), 3u);
  // Another sender, another score, another name or extra: no result of theirs to attach to.
  EXPECT_EQ(store_->AttachRecording(Claim("Pilot", 531), "r"), std::nullopt);
  EXPECT_EQ(store_->AttachRecording(Claim("Pilot", 530, "10.0.0.9"), "r"), std::nullopt);
  EXPECT_EQ(store_->AttachRecording(Claim("Anna", 530), "r"), std::nullopt);
  EXPECT_EQ(store_->AttachRecording(Claim("Pilot", 530), "first"), results[0].id);
  EXPECT_EQ(store_->AttachRecording(Claim("Pilot", 530, "10.0.0.2"), "second"), results[1].id);
  // Each result holds one recording; a second one has nowhere to go.
  EXPECT_EQ(store_->AttachRecording(Claim("Pilot", 530), "again"), std::nullopt);

  const std::string bytes("\x78\x9c\x00\xff\x01", 5);  // raw bytes, a zero among them
  EXPECT_EQ(store_->AttachRecording(Claim("Pilot", 400), bytes), results[2].id);
  std::set<int64_t> taken;
  while (auto job = store_->TakeJob(kNow)) {
    EXPECT_EQ(job->attempt, 1);
    EXPECT_EQ(job->name, "Pilot");
    if (job->resultId == results[2].id) {
      EXPECT_EQ(job->recording, bytes);
      EXPECT_EQ(job->score, 400);
    }
    taken.insert(job->resultId);
    store_->EndJob(*job, kVerified, kNow);
  }
  EXPECT_EQ(taken, (std::set<int64_t>{results[0].id, results[1].id, results[2].id}));
  EXPECT_EQ(store_->VerifiedRecording(results[2].id), bytes);
}

TEST_P(VerificationQueueTest, OnlyVerifiedResultsReachTheFeedAndTheirRecordingsAreServed) {
  for (int i = 0; i < 5; ++i) store_->Add(std::vector{Claim("p" + std::to_string(i), 100 + i)});
  for (int i = 0; i < 5; ++i)
    ASSERT_TRUE(store_->AttachRecording(Claim("p" + std::to_string(i), 100 + i), "rec"));
  const Verdict verdicts[] = {
      kVerified,
      {JobState::kRejected, "score-mismatch", "the replay reached 99"},
      {JobState::kUnverifiable, "version", "game 0.9"},
      kVerified,
      {JobState::kQueued, "", "the service stopped", false},
  };
  std::vector<int64_t> ids;
  for (const Verdict& verdict : verdicts) {
    const auto job = store_->TakeJob(kNow);
    ASSERT_TRUE(job);
    ids.push_back(job->resultId);
    store_->EndJob(*job, verdict, kNow);
  }
  // The job put back uncounted comes again as a first attempt.
  const auto again = store_->TakeJob(kNow);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->resultId, ids[4]);
  EXPECT_EQ(again->attempt, 1);
  EXPECT_EQ(store_->TakeJob(kNow), std::nullopt);

  Ranking verified(true);
  TableSync sync(
      verified, [] { return kNow; }, std::chrono::seconds(0), TableSync::Feed::kVerified);
  sync.CatchUp(*store_);
  const auto rows = verified.Rows(Period::kAllTime, 0, 10);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "p3");
  EXPECT_EQ(rows[1].name, "p0");
  EXPECT_TRUE(verified.Holds(ids[0]));
  EXPECT_FALSE(verified.Holds(ids[1]));
  EXPECT_EQ(store_->VerifiedRecording(ids[0]), "rec");
  for (const size_t i : {1, 2, 4}) EXPECT_EQ(store_->VerifiedRecording(ids[i]), std::nullopt);

  // Verified later: the feed brings it after the others, and the ranking places it by score.
  store_->EndJob(*again, kVerified, kNow);
  sync.CatchUp(*store_);
  EXPECT_EQ(verified.Rows(Period::kAllTime, 0, 1)[0].name, "p4");
}

// A worker that dies holding a job (its store closed without ending it) leaves it to be taken
// once more; dying again rejects it as crashed.
TEST_P(VerificationQueueTest, AJobWhoseWorkerDiedIsRetriedOnceThenRejected) {
  store_->Add(std::vector{Claim("Pilot", 530)});
  const auto id = store_->AttachRecording(Claim("Pilot", 530), "rec");
  ASSERT_TRUE(id);
  for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
    auto worker = Open();
    const auto job = worker->TakeJob(kNow);
    ASSERT_TRUE(job);
    EXPECT_EQ(job->attempt, attempt);
    worker.reset();  // dies
  }
  EXPECT_EQ(store_->TakeJob(kNow), std::nullopt);
  Ranking verified(true);
  TableSync sync(
      verified, [] { return kNow; }, std::chrono::seconds(0), TableSync::Feed::kVerified);
  sync.CatchUp(*store_);
  EXPECT_FALSE(verified.Holds(*id));
}

INSTANTIATE_TEST_SUITE_P(Databases, VerificationQueueTest,
                         ::testing::Values("sqlite", "postgresql"), test::KindName);

// PostgreSQL: workers on several connections share the queue; a job is never taken twice while
// its worker lives, and a live worker's job is not taken for a dead one's.
TEST(VerificationQueuePostgres, WorkersShareTheQueueAndNoJobIsTakenTwice) {
  test::FreshDatabase database("postgresql");
  auto store = OpenScoreStore(database.Url());
  std::vector<NewResult> claims;
  for (int i = 0; i < 40; ++i) claims.push_back(Claim("p" + std::to_string(i), i));
  store->Add(claims);
  for (const NewResult& claim : claims) ASSERT_TRUE(store->AttachRecording(claim, "rec"));

  auto first = OpenScoreStore(database.Url());
  auto second = OpenScoreStore(database.Url());
  const auto held = first->TakeJob(kNow);  // kept running while the other works
  ASSERT_TRUE(held);
  std::set<int64_t> done;
  std::vector<std::thread> workers;
  std::mutex mutex;
  std::vector<int64_t> takenTwice;
  for (int w = 0; w < 3; ++w) {
    workers.emplace_back([&] {
      auto mine = OpenScoreStore(database.Url());
      while (auto job = mine->TakeJob(kNow)) {
        {
          std::lock_guard lock(mutex);
          if (!done.insert(job->resultId).second) takenTwice.push_back(job->resultId);
        }
        mine->EndJob(*job, kVerified, kNow);
      }
    });
  }
  for (auto& worker : workers) worker.join();
  EXPECT_TRUE(takenTwice.empty());
  EXPECT_EQ(done.size(), 39u);
  EXPECT_FALSE(done.contains(held->resultId));
  EXPECT_EQ(second->TakeJob(kNow), std::nullopt);  // only the held one is left, and it lives
  first->EndJob(*held, kVerified, kNow);
  EXPECT_EQ(store->VerifiedAfter(0, 100).size(), 40u);
}

}  // namespace
}  // namespace vontra::scores
