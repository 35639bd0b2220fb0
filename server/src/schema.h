#pragma once
// The schema and the statements both databases run, in one dialect: numbered parameters ($1),
// with the few spellings that differ (the auto-numbered key, bytes) named by the dialect.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vontra::scores::sql {

struct Dialect {
  std::string_view idColumn;  // the auto-numbered primary key
  std::string_view bytes;     // a column of raw bytes
};

inline constexpr Dialect kSqlite{"INTEGER PRIMARY KEY", "BLOB"};
inline constexpr Dialect kPostgres{"BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY", "BYTEA"};

// Migration N (1-based) brings the schema from version N-1 to N. Never edit a released one;
// append a new one.
std::vector<std::string> Migrations(const Dialect& dialect);

// What the one migration loop needs of a database connection.
class MigrationTarget {
 public:
  virtual ~MigrationTarget() = default;
  // Opens a transaction that excludes every other migrating connection until it ends.
  virtual void BeginExclusive() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() noexcept = 0;
  virtual void Exec(std::string_view statements) = 0;  // one or several, no parameters
  virtual size_t ReadVersion() = 0;
  virtual void WriteVersion(size_t version) = 0;
};

// Brings the database to the newest schema, one migration per transaction, each re-reading the
// version under the exclusive lock, so programs starting together migrate one after the other.
// Throws, with a message for the operator, when the database was migrated by a newer program
// than this one: its schema may mean things this program would get wrong.
void Migrate(MigrationTarget& db, const Dialect& dialect);

void RefuseNewerSchema(size_t databaseVersion, size_t knownVersion);

inline constexpr std::string_view kVersionTable =
    "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)";
inline constexpr std::string_view kReadVersion =
    "SELECT COALESCE(MAX(version), 0) FROM schema_version";
inline constexpr std::string_view kWriteVersion =
    "INSERT INTO schema_version (version) VALUES ($1)";

// $1 name, $2 score, $3 extra, $4 address, $5 time, $6 time of the dedup window's start.
inline constexpr std::string_view kInsertUnlessRecent =
    "INSERT INTO results (name, score, extra, address, created) "
    "SELECT CAST($1 AS TEXT), CAST($2 AS INTEGER), CAST($3 AS TEXT), CAST($4 AS TEXT), "
    "CAST($5 AS BIGINT) WHERE NOT EXISTS (SELECT 1 FROM results WHERE address = $4 "
    "AND created >= CAST($6 AS BIGINT) AND name = $1 AND score = CAST($2 AS INTEGER) AND extra = "
    "$3)";

// $1 the last id already read, $2 how many at most.
inline constexpr std::string_view kResultsAfter =
    "SELECT id, name, score, created FROM results WHERE id > CAST($1 AS BIGINT) ORDER BY id "
    "LIMIT CAST($2 AS BIGINT)";

// PostgreSQL: held by the transaction that writes results, across every instance.
inline constexpr std::string_view kWriterLock = "SELECT pg_advisory_xact_lock(5602)";

inline constexpr std::string_view kCount = "SELECT COUNT(*) FROM results";

// --- Recordings and their verification queue ---

// The recording goes to the newest result with this payload from this address that has none:
// the game sends the result, then its recording. $1 name, $2 score, $3 extra, $4 address,
// $5 the recording, $6 time.
std::string AttachRecording(const Dialect& dialect);

// Jobs waiting, and jobs marked running (whose worker may have died: the store decides), oldest
// first. $1 how many.
inline constexpr std::string_view kWaitingJobs =
    "SELECT result_id, state, attempts FROM recordings WHERE state IN ('queued', 'running') "
    "ORDER BY result_id LIMIT CAST($1 AS BIGINT)";
// PostgreSQL: the same, each row locked by this transaction, skipping those another holds.
inline constexpr std::string_view kWaitingJobsLocked =
    "SELECT result_id, state, attempts FROM recordings WHERE state IN ('queued', 'running') "
    "ORDER BY result_id LIMIT CAST($1 AS BIGINT) FOR UPDATE SKIP LOCKED";
// $1 result id.
inline constexpr std::string_view kStartJob =
    "UPDATE recordings SET state = 'running', attempts = attempts + 1 WHERE result_id = "
    "CAST($1 AS BIGINT)";
inline constexpr std::string_view kJobInput =
    "SELECT r.name, r.score, q.attempts, q.body FROM recordings q JOIN results r ON r.id = "
    "q.result_id WHERE q.result_id = CAST($1 AS BIGINT)";
// $1 result id, $2 state, $3 reason, $4 detail, $5 time, $6 the attempt that ends, $7 how many
// attempts it leaves counted. Ends nothing unless the job is still that attempt's.
inline constexpr std::string_view kEndJob =
    "UPDATE recordings SET state = $2, reason = $3, detail = $4, finished = CAST($5 AS BIGINT), "
    "attempts = CAST($7 AS INTEGER) WHERE result_id = CAST($1 AS BIGINT) AND state = 'running' "
    "AND attempts = CAST($6 AS INTEGER)";
// $1 result id: the feed of the verified table, in commit order.
inline constexpr std::string_view kAddVerified =
    "INSERT INTO verified (result_id) VALUES (CAST($1 AS BIGINT))";
// $1 the last feed id read, $2 how many at most.
inline constexpr std::string_view kVerifiedAfter =
    "SELECT v.id, r.id, r.name, r.score, r.created FROM verified v JOIN results r ON r.id = "
    "v.result_id WHERE v.id > CAST($1 AS BIGINT) ORDER BY v.id LIMIT CAST($2 AS BIGINT)";
// $1 result id. Only verified recordings are served: a rejected one may be hostile to a parser.
inline constexpr std::string_view kVerifiedRecording =
    "SELECT body FROM recordings WHERE result_id = CAST($1 AS BIGINT) AND state = 'verified'";

// PostgreSQL: a job's lock, held by the worker's session for as long as it runs the job, so a
// worker that dies (its session with it) lets the job go. Two 32-bit keys, apart from the
// single-key locks above: the first negative and carrying the id's high bits. $1 result id.
inline constexpr std::string_view kTryJobLock =
    "SELECT pg_try_advisory_lock(CAST(-1 - (CAST($1 AS BIGINT) >> 31) AS INTEGER), "
    "CAST(CAST($1 AS BIGINT) & 2147483647 AS INTEGER))";
inline constexpr std::string_view kJobUnlock =
    "SELECT pg_advisory_unlock(CAST(-1 - (CAST($1 AS BIGINT) >> 31) AS INTEGER), "
    "CAST(CAST($1 AS BIGINT) & 2147483647 AS INTEGER))";

}  // namespace vontra::scores::sql
