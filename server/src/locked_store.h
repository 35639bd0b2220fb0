/*
 * Wraps another ScoreStore and forwards every call to it while holding one mutex, so several
 * threads can share a single connection with only one call reaching it at a time. The wrapper only
 * borrows the inner store, which must outlive it. Each call is serialized on its own: two calls
 * made in a row by one thread are not atomic together, and another thread's call may run between
 * them.
 */
#pragma once
// One store connection shared by several threads, one call at a time: for the light traffic
// of recordings (uploads, downloads) and the verified table's feed.
#include <mutex>

#include "score_store.h"

namespace vontra::scores {

class LockedStore final : public ScoreStore {
 public:
  // Borrowed, not owned: the caller keeps the inner store alive for as long as this wrapper is
  // used.
  explicit LockedStore(ScoreStore& inner) : inner_(inner) {}

  void Add(std::span<const NewResult> results) override {
    std::lock_guard lock(mutex_);
    inner_.Add(results);
  }
  std::vector<StoredResult> ResultsAfter(int64_t afterId, int64_t limit) override {
    std::lock_guard lock(mutex_);
    return inner_.ResultsAfter(afterId, limit);
  }
  int64_t CountResults() override {
    std::lock_guard lock(mutex_);
    return inner_.CountResults();
  }
  std::optional<int64_t> AttachRecording(const NewResult& result,
                                         std::string_view recording) override {
    std::lock_guard lock(mutex_);
    return inner_.AttachRecording(result, recording);
  }
  std::optional<VerifyJob> TakeJob(int64_t now) override {
    std::lock_guard lock(mutex_);
    return inner_.TakeJob(now);
  }
  void EndJob(const VerifyJob& job, const Verdict& verdict, int64_t now) override {
    std::lock_guard lock(mutex_);
    inner_.EndJob(job, verdict, now);
  }
  std::vector<StoredResult> VerifiedAfter(int64_t afterFeed, int64_t limit) override {
    std::lock_guard lock(mutex_);
    return inner_.VerifiedAfter(afterFeed, limit);
  }
  std::optional<std::string> VerifiedRecording(int64_t resultId) override {
    std::lock_guard lock(mutex_);
    return inner_.VerifiedRecording(resultId);
  }

 private:
  ScoreStore& inner_;
  // Held for the whole inner call, however long it takes, so one slow call makes every other
  // caller wait.
  std::mutex mutex_;
};

}  // namespace vontra::scores
