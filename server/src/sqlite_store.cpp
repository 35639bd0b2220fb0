/*
 * Implements ScoreStore over one SQLite file. Results are inserted in batches and read back as
 * feeds. Recordings are attached to results and handed out as verification jobs whose verdicts are
 * written back. Database wraps a connection and throws runtime_error with SQLite's message on any
 * failure, and Statement binds parameters by their $N names. Every write runs between BEGIN
 * IMMEDIATE and COMMIT and is rolled back when anything throws. The first Add turns off automatic
 * WAL checkpoints and starts a thread with its own connection, which checkpoints passively every
 * 500 ms until the store is destroyed.
 */
#include "sqlite_store.h"

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "schema.h"

namespace vontra::scores {
namespace {

class Database {
 public:
  explicit Database(const std::string& path) {
    // The file is created when missing.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
      // db_ may be set even when opening fails, so it is closed before throwing; a null handle
      // means SQLite could not allocate one.
      const std::string why = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw std::runtime_error("sqlite: cannot open " + path + ": " + why);
    }
    // Waits up to 5000 ms for a lock held by another connection before a call fails with
    // SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 5000);
  }
  ~Database() { sqlite3_close(db_); }
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  sqlite3* get() const { return db_; }
  [[noreturn]] void Fail(std::string_view what) const {
    throw std::runtime_error("sqlite: " + std::string(what) + ": " + sqlite3_errmsg(db_));
  }
  void Exec(const std::string& sql) const {
    // The failing SQL text becomes part of the exception message.
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
  }

 private:
  sqlite3* db_ = nullptr;
};

// A prepared statement whose parameters are bound by their "$N" names.
class Statement {
 public:
  Statement(const Database& db, std::string_view sql) : db_(db) {
    // The length is passed, so the SQL needs no terminating null; only its first statement is
    // compiled.
    if (sqlite3_prepare_v2(db.get(), sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
        SQLITE_OK) {
      db.Fail(sql);
    }
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int n, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the viewed string need not outlive the
    // call.
    sqlite3_bind_text(stmt_, Index(n), text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
    return *this;
  }
  Statement& BindBytes(int n, std::string_view bytes) {
    // The 64-bit variant takes sizes beyond int.
    sqlite3_bind_blob64(stmt_, Index(n), bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Bind(int n, int64_t value) {
    sqlite3_bind_int64(stmt_, Index(n), value);
    return *this;
  }
  // True while there is a row to read.
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    // Any code other than ROW or DONE throws, so callers see errors only as exceptions.
    if (rc != SQLITE_DONE) db_.Fail("step");
    return false;
  }
  void Reset() {
    // Bindings are cleared as well, so a parameter left unbound on the next row is NULL rather
    // than the previous value.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // column_bytes is read after column_text, so it gives the length of that text; a NULL column
    // becomes an empty string.
    return text != nullptr
               ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
               : std::string();
  }
  std::string Bytes(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    return bytes != nullptr
               ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
               : std::string();
  }

 private:
  int Index(int n) const {
    // Appended, not "$" + text: GCC 12 at -O3 warns falsely about the latter.
    std::string name = "$";
    name += std::to_string(n);
    const int index = sqlite3_bind_parameter_index(stmt_, name.c_str());
    // An unknown name is a mistake in the SQL or its caller, so it throws logic_error rather than
    // a database error.
    if (index == 0) throw std::logic_error("sqlite: no parameter " + name);
    return index;
  }
  const Database& db_;
  sqlite3_stmt* stmt_ = nullptr;
};

class SqliteStore final : public ScoreStore {
 public:
  explicit SqliteStore(const std::string& path) : path_(path), db_(path) {
    // WAL lets readers on other connections go on while a write is in progress.
    db_.Exec("PRAGMA journal_mode=WAL");
    // Every commit reaches the disk before anyone is answered.
    db_.Exec("PRAGMA synchronous=FULL");
    // The schema is migrated at construction, before any call uses it.
    Migrate();
  }
  // stopping_ is set under the mutex so the waiting thread cannot miss it; the thread exists only
  // once Add has run.
  ~SqliteStore() override {
    {
      std::lock_guard lock(checkpointMutex_);
      stopping_ = true;
    }
    checkpointWake_.notify_one();
    if (checkpointer_.joinable()) checkpointer_.join();
  }
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  void Add(std::span<const NewResult> results) override {
    // Only a store that writes results starts the checkpointer.
    if (!checkpointer_.joinable()) StartCheckpointer();
    // IMMEDIATE takes the write lock at the start, so a conflict waits on the busy timeout instead
    // of failing mid-transaction.
    db_.Exec("BEGIN IMMEDIATE");
    try {
      Statement insert(db_, sql::kInsertUnlessRecent);
      for (const NewResult& r : results) {
        insert.Bind(1, r.name).Bind(2, int64_t{r.score}).Bind(3, r.extra).Bind(4, r.address);
        // Parameter 6 is the earliest time still counted as recent, r.time minus
        // kDuplicateWindowSeconds, for the query's duplicate check.
        insert.Bind(5, r.time).Bind(6, r.time - kDuplicateWindowSeconds);
        insert.Step();
        insert.Reset();
      }
      // The batch commits as a whole; one failure rolls back every row of it.
      db_.Exec("COMMIT");
    } catch (...) {
      sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

  std::vector<StoredResult> ResultsAfter(int64_t afterId, int64_t limit) override {
    Statement read(db_, sql::kResultsAfter);
    read.Bind(1, afterId).Bind(2, limit);
    std::vector<StoredResult> results;
    while (read.Step()) {
      results.push_back(
          {read.Int(0), read.Text(1), static_cast<int32_t>(read.Int(2)), read.Int(3), read.Int(0)});
    }
    return results;
  }

  int64_t CountResults() override {
    Statement count(db_, sql::kCount);
    // A count query that yields no row is treated as a failure.
    if (!count.Step()) db_.Fail("count");
    return count.Int(0);
  }

  std::optional<int64_t> AttachRecording(const NewResult& r, std::string_view recording) override {
    return Writing([&]() -> std::optional<int64_t> {
      // The whole attach runs in one write transaction.
      Statement attach(db_, sql::AttachRecording(sql::kSqlite));
      attach.Bind(1, r.name).Bind(2, int64_t{r.score}).Bind(3, r.extra).Bind(4, r.address);
      attach.BindBytes(5, recording).Bind(6, r.time);
      // When no row comes back, no waiting result matched, and nullopt is returned.
      if (!attach.Step()) return std::nullopt;
      const int64_t id = attach.Int(0);
      // Steps through any further rows so the statement runs to its end before the commit.
      while (attach.Step()) {
      }
      return id;
    });
  }

  // One worker per database file: a job found running, not held here, was left by a worker
  // that died.
  std::optional<VerifyJob> TakeJob(int64_t now) override {
    return Writing([&]() -> std::optional<VerifyJob> {
      struct Waiting {
        int64_t id;
        bool orphan;
        int attempts;
      };
      std::vector<Waiting> waiting;
      {
        Statement read(db_, sql::kWaitingJobs);
        // Reads one row more than the jobs held here, so a job not held can still be found even
        // when every held one comes first.
        read.Bind(1, static_cast<int64_t>(held_.size() + 1));
        while (read.Step()) {
          waiting.push_back(
              {read.Int(0), read.Text(1) == "running", static_cast<int>(read.Int(2))});
        }
      }
      for (const Waiting& w : waiting) {
        if (held_.contains(w.id)) continue;
        // An orphan that has reached kMaxAttempts is ended with CrashedTwice instead of being
        // started again, and the search goes on.
        if (w.orphan && w.attempts >= kMaxAttempts) {
          End(w.id, w.attempts, CrashedTwice(), now);
          continue;
        }
        // Starting the job changes its stored state; a job read back as "running" later counts as
        // an orphan unless held_ has it.
        Statement(db_, sql::kStartJob).Bind(1, w.id).Step();
        Statement input(db_, sql::kJobInput);
        input.Bind(1, w.id);
        if (!input.Step()) db_.Fail("a job without its result");
        // Recorded in held_ so that this store's own running job is not mistaken for an orphan.
        held_.insert(w.id);
        return VerifyJob{w.id, static_cast<int>(input.Int(2)), input.Text(0),
                         static_cast<int32_t>(input.Int(1)), input.Bytes(3)};
      }
      return std::nullopt;
    });
  }

  void EndJob(const VerifyJob& job, const Verdict& verdict, int64_t now) override {
    Writing([&] {
      End(job.resultId, job.attempt, verdict, now);
      return 0;
    });
    // Released only after the verdict's transaction has committed.
    held_.erase(job.resultId);
  }

  std::vector<StoredResult> VerifiedAfter(int64_t afterFeed, int64_t limit) override {
    Statement read(db_, sql::kVerifiedAfter);
    read.Bind(1, afterFeed).Bind(2, limit);
    std::vector<StoredResult> results;
    while (read.Step()) {
      results.push_back(
          {read.Int(1), read.Text(2), static_cast<int32_t>(read.Int(3)), read.Int(4), read.Int(0)});
    }
    return results;
  }

  std::optional<std::string> VerifiedRecording(int64_t resultId) override {
    Statement read(db_, sql::kVerifiedRecording);
    read.Bind(1, resultId);
    // An id that has no verified recording gives nullopt.
    if (!read.Step()) return std::nullopt;
    return read.Bytes(0);
  }

 private:
  // Migrations one transaction each; BEGIN IMMEDIATE keeps out any other writer meanwhile.
  class Migrating final : public sql::MigrationTarget {
   public:
    explicit Migrating(const Database& db) : db_(db) {}
    // Adapts this connection to the migration steps, one transaction per step.
    void BeginExclusive() override { db_.Exec("BEGIN IMMEDIATE"); }
    void Commit() override { db_.Exec("COMMIT"); }
    void Rollback() noexcept override {
      sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void Exec(std::string_view statements) override { db_.Exec(std::string(statements)); }
    size_t ReadVersion() override {
      Statement read(db_, sql::kReadVersion);
      read.Step();
      return static_cast<size_t>(read.Int(0));
    }
    void WriteVersion(size_t version) override {
      Statement(db_, sql::kWriteVersion).Bind(1, static_cast<int64_t>(version)).Step();
    }

   private:
    const Database& db_;
  };

  void Migrate() {
    Migrating target(db_);
    sql::Migrate(target, sql::kSqlite);
  }

  // Runs `work` in one write transaction.
  template <typename Work>
  auto Writing(Work work) -> decltype(work()) {
    // Returns whatever work returns; ROLLBACK's own result is ignored, so the original exception
    // propagates.
    db_.Exec("BEGIN IMMEDIATE");
    try {
      auto result = work();
      db_.Exec("COMMIT");
      return result;
    } catch (...) {
      sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

  void End(int64_t resultId, int attempt, const Verdict& verdict, int64_t now) {
    Statement end(db_, sql::kEndJob);
    end.Bind(1, resultId).Bind(2, StateName(verdict.state)).Bind(3, verdict.reason);
    end.Bind(4, verdict.detail).Bind(5, now).Bind(6, int64_t{attempt});
    // The stored attempt count includes this run only when the verdict counts it. Attempt 2 with
    // attemptCounts false stores 1, so a cancelled run or a verifier that could not start uses up
    // no attempt.
    end.Bind(7, int64_t{verdict.attemptCounts ? attempt : attempt - 1});
    end.Step();
    // sqlite3_changes is 1 only when the update matched a row, and only then is a verified result
    // added to the verified feed.
    if (sqlite3_changes(db_.get()) == 1 && verdict.state == JobState::kVerified)
      Statement(db_, sql::kAddVerified).Bind(1, resultId).Step();
  }

  // The store that writes copies its log back into the database on a thread of its own, so that
  // no commit waits for that copy and its fsync. Copying never blocks the writer.
  void StartCheckpointer() {
    // The writing connection never checkpoints during a commit; the thread below does all
    // checkpointing.
    db_.Exec("PRAGMA wal_autocheckpoint=0");
    checkpointer_ = std::thread([this] {
      try {
        // The thread opens its own connection; if that fails, the thread logs the error and ends,
        // while writes go on.
        Database db(path_);
        std::unique_lock lock(checkpointMutex_);
        // wait_for returns true once stopping_ is set, and false after 500 ms, which triggers
        // another checkpoint.
        while (!checkpointWake_.wait_for(lock, std::chrono::milliseconds(500),
                                         [this] { return stopping_; })) {
          // The lock is released during the checkpoint so the destructor can set stopping_ without
          // waiting for it.
          lock.unlock();
          // PASSIVE copies what it can without waiting for readers or writers.
          sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
          lock.lock();
        }
      } catch (const std::exception& e) {
        std::fprintf(stderr, "vontra-scores: checkpoints stopped: %s\n", e.what());
      }
    });
  }

  std::string path_;
  Database db_;
  // Tells a job running here apart from an orphan left by a worker that died.
  std::set<int64_t> held_;  // jobs taken through this store and not ended
  std::mutex checkpointMutex_;
  std::condition_variable checkpointWake_;
  bool stopping_ = false;
  std::thread checkpointer_;
};

}  // namespace

std::unique_ptr<ScoreStore> OpenSqliteStore(const std::string& path) {
  return std::make_unique<SqliteStore>(path);
}

}  // namespace vontra::scores
