#pragma once
// What the service answers, apart from the sockets: the result endpoint, the pages and their
// cache. Answers may come later, on another thread (a result waits for its commit).
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "page_cache.h"
#include "ranking.h"
#include "rate_limiter.h"
#include "result_writer.h"
#include "score_store.h"
#include "table_sync.h"
#include "work_pool.h"

namespace vontra::scores {

struct Reply {
  Reply() = default;
  Reply(int status, std::string contentType, std::shared_ptr<const std::string> body,
        std::string disposition = {})
      : status(status),
        contentType(std::move(contentType)),
        body(std::move(body)),
        disposition(std::move(disposition)) {}

  int status = 200;
  std::string contentType = "text/plain; charset=utf-8";
  std::shared_ptr<const std::string> body;
  std::string disposition;  // Content-Disposition, when set
};

struct ServiceOptions {
  int resultsPerMinute = kDefaultResultsPerMinute;
  std::string assetsDir;        // holds screenshot-race.png, served as /race.png
  size_t readThreads = 4;       // database reads and page renders, off the network threads
  size_t maxQueuedReads = 256;  // past this, pages are answered 503 at once
  size_t pageCacheBytes = 32 << 20;
  // How old the table may be when a page is rendered: the time another instance's result takes
  // at most to show here.
  std::chrono::milliseconds maxTableAge{250};
  size_t maxRecordingBytes = 4 << 20;  // a POSTed recording above this is answered 413
};

class ScoresService {
 public:
  using Clock = std::function<int64_t()>;  // seconds since the epoch

  // Results are written through `writes` on the writer thread; the table is read through
  // `reads`, a connection of its own; recordings and the verified table go through `side`,
  // which must take calls from several threads (LockedStore). Loads both tables; throws when
  // the database fails.
  ScoresService(ScoreStore& writes, ScoreStore& reads, ScoreStore& side, ServiceOptions options,
                Clock clock);
  // target is the request's path and query, as sent; body the request's (only a recording has
  // one). done may run on the writer thread.
  void Handle(std::string_view method, std::string_view target, const std::string& address,
              std::string body, std::function<void(Reply)> done);
  // Runs (on a pool thread) after a recording was queued here: the workers look at once.
  void OnRecordingQueued(std::function<void()> queued) { recordingQueued_ = std::move(queued); }
  // A verdict was stored by this instance: the next page shows it.
  void Verified() { verifiedSync_.Invalidate(); }
  // Commits the results already taken and answers the pages already asked for, while the
  // network can still carry the answers; requests arriving later are refused.
  void Stop() {
    writer_.Stop();
    pool_.Stop();
  }

 private:
  using Done = std::function<void(Reply)>;
  void HandleResult(std::string_view inf, const std::string& address, Done& done);
  void HandleRecording(std::string_view inf, const std::string& address, std::string body,
                       Done& done);
  void Recording(std::string_view id, Done& done);
  void TablePage(Period period, bool all, int64_t page, Done& done);
  void LookupPage(Period period, bool all, std::string name, Done& done);
  // The rows of one tab, each marked when its result is verified.
  std::vector<TableRow> Rows(Period period, bool all, int64_t offset, int64_t limit) const;
  // A cached page, rendered on the pool when the cache lacks it. A page of all results shows
  // the verified marks too, so it depends on both tables.
  void CachedPage(std::string key, bool all, std::function<std::string()> render, Done& done);
  // Runs `work` on the pool, after bringing the tables up to date when it reads them; 503 when
  // the pool is full or the database fails.
  void Offload(Done& done, bool freshTables, std::function<Reply()> work);
  void AfterCommit();

  ScoreStore& reads_;
  ScoreStore& side_;
  ServiceOptions options_;
  Clock clock_;
  RateLimiter limiter_;
  RateLimiter recordingLimiter_;  // recordings counted apart: each result is followed by one
  std::function<void()> recordingQueued_;
  std::shared_ptr<const std::string> racePicture_;
  std::shared_ptr<const std::string> stylesheet_;
  std::shared_ptr<const std::string> installPage_;
  Ranking ranking_;
  TableSync sync_;
  Ranking verifiedRanking_{true};
  TableSync verifiedSync_;
  PageCache cache_;
  WorkPool pool_;
  ResultWriter writer_;  // last: stopped first, while what it updates still exists
};

}  // namespace vontra::scores
