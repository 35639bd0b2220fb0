#include "postgres_store.h"

#include <libpq-fe.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "schema.h"

namespace vontra::scores {
namespace {

using ResultPtr = std::unique_ptr<PGresult, decltype(&PQclear)>;

class PostgresStore final : public ScoreStore {
 public:
  explicit PostgresStore(std::string url) : url_(std::move(url)) {
    try {
      Connect();
      Migrate();
    } catch (...) {
      PQfinish(conn_);
      throw;
    }
  }
  ~PostgresStore() override { PQfinish(conn_); }

  void Add(std::span<const NewResult> results) override {
    // A connection lost mid-batch rolls the batch back; it is sent once more on a new one. Were
    // the commit itself done but its answer lost, the duplicate window drops the second copy.
    Retrying([&] {
      try {
        size_t first = 0;
        do {
          const size_t count = std::min(kPipelineLength, results.size() - first);
          AddPipelined(results.subspan(first, count), first == 0, first + count == results.size());
          first += count;
        } while (first < results.size());
      } catch (...) {
        if (PQstatus(conn_) == CONNECTION_OK) PQclear(PQexec(conn_, "ROLLBACK"));
        throw;
      }
      return 0;
    });
  }

  std::vector<StoredResult> ResultsAfter(int64_t afterId, int64_t limit) override {
    return Retrying([&] {
      const ResultPtr rows =
          Exec(sql::kResultsAfter, {std::to_string(afterId), std::to_string(limit)});
      std::vector<StoredResult> results;
      results.reserve(static_cast<size_t>(PQntuples(rows.get())));
      for (int i = 0; i < PQntuples(rows.get()); ++i) {
        const int64_t id = std::stoll(PQgetvalue(rows.get(), i, 0));
        results.push_back({id, PQgetvalue(rows.get(), i, 1),
                           static_cast<int32_t>(std::stol(PQgetvalue(rows.get(), i, 2))),
                           std::stoll(PQgetvalue(rows.get(), i, 3)), id});
      }
      return results;
    });
  }

  int64_t CountResults() override {
    return Retrying([&] { return std::stoll(PQgetvalue(Exec(sql::kCount).get(), 0, 0)); });
  }

  std::optional<int64_t> AttachRecording(const NewResult& r, std::string_view recording) override {
    return Retrying([&]() -> std::optional<int64_t> {
      // The recording goes as bytes (parameter 5 binary), the rest as text.
      const ResultPtr rows = Exec(sql::AttachRecording(sql::kPostgres),
                                  {r.name, std::to_string(r.score), r.extra, r.address,
                                   std::string(recording), std::to_string(r.time)},
                                  {0, 0, 0, 0, 1, 0});
      if (PQntuples(rows.get()) == 0) return std::nullopt;
      return std::stoll(PQgetvalue(rows.get(), 0, 0));
    });
  }

  // Each job taken is held by a session lock of this connection until it ends: a worker that
  // dies drops its connection and with it the lock, and the next worker to look finds the job
  // running with nobody holding it. The rows are looked at under FOR UPDATE SKIP LOCKED, so two
  // workers never weigh the same job at once, and the owner cannot end a job while another
  // worker weighs it.
  std::optional<VerifyJob> TakeJob(int64_t now) override {
    if (PQstatus(conn_) != CONNECTION_OK) Connect();
    Exec("BEGIN");
    try {
      const ResultPtr rows = Exec(sql::kWaitingJobsLocked, {std::to_string(kJobsWeighed)});
      for (int i = 0; i < PQntuples(rows.get()); ++i) {
        const std::string id = PQgetvalue(rows.get(), i, 0);
        // Session locks nest: this connection would take its own job's lock again.
        if (held_.contains(std::stoll(id))) continue;
        const bool running = std::string_view(PQgetvalue(rows.get(), i, 1)) == "running";
        const int attempts = std::stoi(PQgetvalue(rows.get(), i, 2));
        if (std::string_view(PQgetvalue(Exec(sql::kTryJobLock, {id}).get(), 0, 0)) != "t")
          continue;  // a live worker's
        if (running && attempts >= kMaxAttempts) {
          EndLocked(std::stoll(id), attempts, CrashedTwice(), now);
          Exec(sql::kJobUnlock, {id});
          continue;
        }
        Exec(sql::kStartJob, {id});
        const ResultPtr input = Exec(sql::kJobInput, {id}, {}, 1);
        Exec("COMMIT");
        held_.insert(std::stoll(id));
        return VerifyJob{std::stoll(id), static_cast<int>(BinaryInt(input.get(), 2)),
                         Bytes(input.get(), 0), static_cast<int32_t>(BinaryInt(input.get(), 1)),
                         Bytes(input.get(), 3)};
      }
      Exec("COMMIT");
      return std::nullopt;
    } catch (...) {
      // The connection goes: its session locks with it, whatever this transaction took.
      Disconnect();
      throw;
    }
  }

  void EndJob(const VerifyJob& job, const Verdict& verdict, int64_t now) override {
    const std::string id = std::to_string(job.resultId);
    // A connection lost meanwhile lost the job's lock too: the job is another worker's now.
    if (!held_.contains(job.resultId) || PQstatus(conn_) != CONNECTION_OK)
      throw std::runtime_error("postgresql: the connection holding the job was lost");
    try {
      Exec("BEGIN");
      EndLocked(job.resultId, job.attempt, verdict, now);
      Exec("COMMIT");
      Exec(sql::kJobUnlock, {id});
      held_.erase(job.resultId);
    } catch (...) {
      Disconnect();
      throw;
    }
  }

  std::vector<StoredResult> VerifiedAfter(int64_t afterFeed, int64_t limit) override {
    return Retrying([&] {
      const ResultPtr rows =
          Exec(sql::kVerifiedAfter, {std::to_string(afterFeed), std::to_string(limit)});
      std::vector<StoredResult> results;
      for (int i = 0; i < PQntuples(rows.get()); ++i) {
        results.push_back({std::stoll(PQgetvalue(rows.get(), i, 1)), PQgetvalue(rows.get(), i, 2),
                           static_cast<int32_t>(std::stol(PQgetvalue(rows.get(), i, 3))),
                           std::stoll(PQgetvalue(rows.get(), i, 4)),
                           std::stoll(PQgetvalue(rows.get(), i, 0))});
      }
      return results;
    });
  }

  std::optional<std::string> VerifiedRecording(int64_t resultId) override {
    return Retrying([&]() -> std::optional<std::string> {
      const ResultPtr rows = Exec(sql::kVerifiedRecording, {std::to_string(resultId)}, {}, 1);
      if (PQntuples(rows.get()) == 0) return std::nullopt;
      return Bytes(rows.get(), 0);
    });
  }

 private:
  // Dropping the connection lets go of every job it held.
  void Disconnect() {
    PQfinish(conn_);
    conn_ = nullptr;
    held_.clear();
  }

  void Connect() {
    Disconnect();
    conn_ = PQconnectdb(url_.c_str());
    if (PQstatus(conn_) != CONNECTION_OK) {
      throw std::runtime_error(std::string("postgresql: cannot connect: ") + PQerrorMessage(conn_));
    }
    prepared_ = false;
  }

  // A batch is one transaction, sent in pipelines without a round trip per statement: the
  // first opens it and takes the writers' lock, the last commits. A batch that fits one pipeline
  // costs one round trip. The insert is parsed and planned once per connection.
  void AddPipelined(std::span<const NewResult> results, bool opens, bool commits) {
    if (!prepared_) {
      const std::string text(sql::kInsertUnlessRecent);
      Check(ResultPtr(PQprepare(conn_, kInsertName, text.c_str(), 0, nullptr), &PQclear));
      prepared_ = true;
    }
    if (PQenterPipelineMode(conn_) != 1) Fail("cannot enter pipeline mode");
    size_t statements = 0;
    const auto send = [&](std::string_view statement) {
      const std::string text(statement);
      if (PQsendQueryParams(conn_, text.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0) != 1)
        Fail("cannot send a statement");
      ++statements;
    };
    if (opens) {
      send("BEGIN");
      // Writers of every instance take turns, so ids are handed out in commit order and a
      // reader that saw id N has seen every id below it.
      send(sql::kWriterLock);
    }
    for (const NewResult& r : results) {
      const std::string params[] = {
          r.name,    std::to_string(r.score), r.extra,
          r.address, std::to_string(r.time),  std::to_string(r.time - kDuplicateWindowSeconds)};
      const char* values[std::size(params)];
      for (size_t i = 0; i < std::size(params); ++i) values[i] = params[i].c_str();
      if (PQsendQueryPrepared(conn_, kInsertName, static_cast<int>(std::size(params)), values,
                              nullptr, nullptr, 0) != 1) {
        Fail("cannot send an insert");
      }
      ++statements;
    }
    if (commits) send("COMMIT");
    if (PQpipelineSync(conn_) != 1) Fail("cannot send the sync");
    // Every statement's result, each followed by a null, then the sync's. After a failure the
    // rest come back aborted; the first message is the one that counts.
    std::string error;
    for (size_t i = 0; i < statements; ++i) {
      const ResultPtr result(PQgetResult(conn_), &PQclear);
      if (result == nullptr) Fail("the connection ended inside a batch");
      const auto status = PQresultStatus(result.get());
      if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && error.empty()) {
        error = PQresultErrorMessage(result.get());
        if (error.empty()) error = "a statement was not run";
      }
      ResultPtr(PQgetResult(conn_), &PQclear);
    }
    const ResultPtr sync(PQgetResult(conn_), &PQclear);
    if (sync == nullptr || PQresultStatus(sync.get()) != PGRES_PIPELINE_SYNC) {
      Fail("the batch's sync was not answered");
    }
    PQexitPipelineMode(conn_);
    if (!error.empty()) throw std::runtime_error("postgresql: " + error);
  }

  // A broken pipeline leaves the connection in an unknown state: it is dropped, so the next
  // use connects afresh.
  [[noreturn]] void Fail(const char* what) {
    const std::string why = std::string("postgresql: ") + what + ": " + PQerrorMessage(conn_);
    Disconnect();
    throw std::runtime_error(why);
  }

  // Runs one statement; throws with the server's message when it fails. Parameters are text
  // unless `formats` marks them binary (1); resultFormat 1 asks for the columns in binary.
  ResultPtr Exec(std::string_view statement, const std::vector<std::string>& params = {},
                 const std::vector<int>& formats = {}, int resultFormat = 0) {
    std::vector<const char*> values;
    std::vector<int> lengths;
    for (const std::string& p : params) {
      values.push_back(p.c_str());
      lengths.push_back(static_cast<int>(p.size()));
    }
    const std::string text(statement);
    // Without parameters the simple protocol runs it, which takes several statements (migrations).
    ResultPtr result(values.empty() && resultFormat == 0
                         ? PQexec(conn_, text.c_str())
                         : PQexecParams(conn_, text.c_str(), static_cast<int>(values.size()),
                                        nullptr, values.data(), lengths.data(),
                                        formats.empty() ? nullptr : formats.data(), resultFormat),
                     &PQclear);
    return Check(std::move(result));
  }

  static std::string Bytes(const PGresult* rows, int column) {
    return std::string(PQgetvalue(rows, 0, column),
                       static_cast<size_t>(PQgetlength(rows, 0, column)));
  }
  // A binary INTEGER column: four bytes, most significant first.
  static int64_t BinaryInt(const PGresult* rows, int column) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(PQgetvalue(rows, 0, column));
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | bytes[i];
    return static_cast<int32_t>(value);
  }

  // Inside a transaction: ends the job if it is still this attempt's; a verified one joins the
  // verified table's feed under the writers' lock, so feed ids follow commit order too.
  void EndLocked(int64_t resultId, int attempt, const Verdict& verdict, int64_t now) {
    const std::string id = std::to_string(resultId);
    if (verdict.state == JobState::kVerified) Exec(sql::kWriterLock);
    const ResultPtr ended =
        Exec(sql::kEndJob, {id, StateName(verdict.state), verdict.reason, verdict.detail,
                            std::to_string(now), std::to_string(attempt),
                            std::to_string(verdict.attemptCounts ? attempt : attempt - 1)});
    if (std::string_view(PQcmdTuples(ended.get())) == "1" && verdict.state == JobState::kVerified)
      Exec(sql::kAddVerified, {id});
  }

  // Passes a successful result through; rolls back and throws the server's message otherwise.
  ResultPtr Check(ResultPtr result) {
    const auto status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      const std::string why = PQerrorMessage(conn_);
      if (PQstatus(conn_) == CONNECTION_OK) {
        PGresult* rollback = PQexec(conn_, "ROLLBACK");
        PQclear(rollback);
      }
      throw std::runtime_error("postgresql: " + why);
    }
    return result;
  }

  // Runs the work; when the connection turns out to be lost, connects again and runs it once more.
  template <typename Work>
  auto Retrying(Work work) -> decltype(work()) {
    try {
      if (PQstatus(conn_) != CONNECTION_OK) Connect();
      return work();
    } catch (const std::runtime_error&) {
      if (PQstatus(conn_) == CONNECTION_OK) throw;
    }
    Connect();
    return work();
  }

  // Migrations one transaction each, under a lock every starting instance takes.
  class Migrating final : public sql::MigrationTarget {
   public:
    explicit Migrating(PostgresStore& store) : store_(store) {}
    void BeginExclusive() override {
      store_.Exec("BEGIN");
      store_.Exec("SELECT pg_advisory_xact_lock(5601)");
    }
    void Commit() override { store_.Exec("COMMIT"); }
    void Rollback() noexcept override {
      if (PQstatus(store_.conn_) == CONNECTION_OK) PQclear(PQexec(store_.conn_, "ROLLBACK"));
    }
    void Exec(std::string_view statements) override { store_.Exec(statements); }
    size_t ReadVersion() override {
      return static_cast<size_t>(
          std::stoll(PQgetvalue(store_.Exec(sql::kReadVersion).get(), 0, 0)));
    }
    void WriteVersion(size_t version) override {
      store_.Exec(sql::kWriteVersion, {std::to_string(version)});
    }

   private:
    PostgresStore& store_;
  };

  void Migrate() {
    Migrating target(*this);
    sql::Migrate(target, sql::kPostgres);
  }

  // Enough that the live workers' jobs (locked, skipped) never hide a waiting one.
  static constexpr int kJobsWeighed = 32;
  static constexpr const char* kInsertName = "insert_result";
  // Short enough that the answers never fill the socket while the batch is still being sent.
  static constexpr size_t kPipelineLength = 256;
  std::string url_;
  PGconn* conn_ = nullptr;
  bool prepared_ = false;
  std::set<int64_t> held_;  // jobs taken through this connection and not ended
};

}  // namespace

std::unique_ptr<ScoreStore> OpenPostgresStore(const std::string& url) {
  return std::make_unique<PostgresStore>(url);
}

}  // namespace vontra::scores
