#pragma once
// Where results live: one small interface, one implementation per database. Both use the same
// schema and the same migrations. The table itself is ranked in memory (ranking.h).
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vontra::scores {

struct NewResult {
  std::string name;  // UTF-8
  int32_t score = 0;
  std::string extra;    // UTF-8
  std::string address;  // the sender's IP address
  int64_t time = 0;     // seconds since the epoch
};

struct StoredResult {
  int64_t id = 0;  // in the order the results were committed
  std::string name;
  int32_t score = 0;
  int64_t created = 0;
  // Where the result stands in the feed that brought it, which readers remember to miss nothing:
  // the id itself for the results, the order of verification for the verified ones.
  int64_t feed = 0;
};

struct TableRow {
  int64_t rank = 0;
  std::string name;
  int32_t score = 0;
  int64_t time = 0;
  int64_t id = 0;         // the result's
  bool verified = false;  // its recording verified (set by whoever shows the row)
};

// One recording to verify, as a worker took it from the queue.
struct VerifyJob {
  int64_t resultId = 0;
  int attempt = 1;    // 1 the first time, 2 when a worker died in the middle of the first
  std::string name;   // the result's name, UTF-8
  int32_t score = 0;  // the result's score
  std::string recording;
};

// Where a job ends. kQueued puts it back: after a worker's crash (the attempt counted), or
// when the verifier could not run at all (not counted: it was not the recording's fault).
enum class JobState { kQueued, kVerified, kRejected, kUnverifiable };

struct Verdict {
  JobState state = JobState::kRejected;
  std::string reason;  // one word: score-mismatch, name-mismatch, diverged, version, …
  std::string detail;  // one line for the operator
  bool attemptCounts = true;
};

// The most attempts a recording gets: one retry after a worker died in the middle.
inline constexpr int kMaxAttempts = 2;

// The tabs of the world table: all time, the last 7 days, today (UTC).
enum class Period { kAllTime = 0, kWeek = 1, kToday = 2 };

// The earliest time a period counts from, as seen at `now`.
int64_t PeriodStart(Period period, int64_t now);

// An identical result from the same address within this many seconds is stored once.
inline constexpr int64_t kDuplicateWindowSeconds = 10 * 60;

class ScoreStore {
 public:
  virtual ~ScoreStore() = default;
  // Stores the results in one transaction and returns only after it is committed. A result
  // identical to one the same address sent in the ten minutes before is not stored again.
  // Throws std::runtime_error when the database fails; then nothing of the batch is stored.
  virtual void Add(std::span<const NewResult> results) = 0;
  // Up to `limit` results with an id above `afterId`, in id order. Ids grow in commit order, so
  // a reader that remembers the last id it saw misses nothing. Throws like Add.
  virtual std::vector<StoredResult> ResultsAfter(int64_t afterId, int64_t limit) = 0;
  virtual int64_t CountResults() = 0;

  // Stores the recording of the newest result with exactly this payload (name, score, extra)
  // from this address that has none yet, and queues it. Returns the result's id, or nothing
  // when there is no such result.
  virtual std::optional<int64_t> AttachRecording(const NewResult& result,
                                                 std::string_view recording) = 0;
  // Takes the oldest waiting job for this connection's worker; nothing when none waits. A job
  // whose worker died in the middle is taken again once, then rejected as crashed. No job is
  // taken by two workers at once, whichever instance they run in.
  virtual std::optional<VerifyJob> TakeJob(int64_t now) = 0;
  // Ends a job taken through this store, and lets it go.
  virtual void EndJob(const VerifyJob& job, const Verdict& verdict, int64_t now) = 0;
  // Verified results, in the order they were verified (feed = that order), after `afterFeed`.
  virtual std::vector<StoredResult> VerifiedAfter(int64_t afterFeed, int64_t limit) = 0;
  // The recording of a verified result; nothing for any other.
  virtual std::optional<std::string> VerifiedRecording(int64_t resultId) = 0;
};

// The words a verdict is stored as.
const char* StateName(JobState state);

// The verdict on a job whose worker died in the middle of its last attempt.
Verdict CrashedTwice();

bool IsPostgresUrl(const std::string& url);

// "postgresql://…" or "postgres://…" opens PostgreSQL; anything else is an SQLite file name.
// Creates and migrates the schema. Throws std::runtime_error when that fails, or when the
// database's schema is newer than this program knows.
std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& url);

}  // namespace vontra::scores
