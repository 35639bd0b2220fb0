/*
 * Computes when each tab's period starts, gives job states their stored words, and opens the
 * PostgreSQL or SQLite store according to the URL prefix.
 */
#include "score_store.h"

#include "postgres_store.h"
#include "sqlite_store.h"

namespace vontra::scores {

int64_t PeriodStart(Period period, int64_t now) {
  constexpr int64_t kDay = 24 * 60 * 60;
  switch (period) {
    case Period::kWeek:
      return now - 7 * kDay;
    case Period::kToday:
      // Today starts at the last UTC midnight: now 100000 gives 100000 - 13600 = 86400.
      return now - now % kDay;
    case Period::kAllTime:
      break;
  }
  return 0;
}

const char* StateName(JobState state) {
  switch (state) {
    case JobState::kQueued:
      return "queued";
    case JobState::kVerified:
      return "verified";
    case JobState::kRejected:
      return "rejected";
    case JobState::kUnverifiable:
      return "unverifiable";
  }
  // A value outside the enumerators is stored as rejected.
  return "rejected";
}

Verdict CrashedTwice() {
  return {JobState::kRejected, "crashed", "the worker stopped in the middle of every attempt"};
}

bool IsPostgresUrl(const std::string& url) {
  return url.starts_with("postgresql://") || url.starts_with("postgres://");
}

std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& url) {
  if (IsPostgresUrl(url)) return OpenPostgresStore(url);
  return OpenSqliteStore(url);
}

}  // namespace vontra::scores
