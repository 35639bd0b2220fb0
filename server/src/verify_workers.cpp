/*
 * Each worker thread loops until stopped: it opens its own store on first need, takes a job
 * stamped with the clock, runs the verifier on the recording with `stopping_` as the cancel flag,
 * judges the run, ends the job, logs it and calls onVerdict. Wake and Idle share `mutex_`, `wake_`
 * and the `wakes_` counter, so an idle worker wakes early when its own instance queues work and
 * otherwise polls. Stop sets `stopping_`, which both ends the loops and makes RunFenced kill any
 * running verifier, then joins the threads.
 */
#include "verify_workers.h"

#include <cstdio>
#include <exception>

#include "verdict.h"

namespace vontra::scores {

VerifyWorkers::VerifyWorkers(OpenStore open, VerifierOptions options, Clock clock,
                             std::function<void()> onVerdict)
    : open_(std::move(open)),
      options_(std::move(options)),
      clock_(std::move(clock)),
      onVerdict_(std::move(onVerdict)) {
  // With no program no thread starts, so jobs stay queued and Stop has nothing to join.
  if (options_.program.empty()) return;
  for (int i = 0; i < options_.workers; ++i) threads_.emplace_back([this] { Run(); });
}

VerifyWorkers::~VerifyWorkers() {
  Stop();
}

void VerifyWorkers::Wake() {
  std::lock_guard lock(mutex_);
  // A counter rather than a flag: Idle records its value on entry and waits for any change, so a
  // wake is never mistaken for an older one.
  ++wakes_;
  wake_.notify_one();
}

void VerifyWorkers::Stop() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so a worker inside Idle cannot test its predicate and then miss this
    // notify.
    stopping_ = true;
    wake_.notify_all();
  }
  for (auto& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
}

bool VerifyWorkers::Idle(std::chrono::milliseconds time) {
  std::unique_lock lock(mutex_);
  const uint64_t seen = wakes_;
  // Returns on timeout, on stop, or on any Wake since `seen` was read under the lock.
  wake_.wait_for(lock, time, [&] { return stopping_.load() || wakes_ != seen; });
  return !stopping_;
}

void VerifyWorkers::Run() {
  std::unique_ptr<ScoreStore> store;
  const std::vector<std::string> argv = {options_.program, "--data", options_.dataDir, "-"};
  while (!stopping_) {
    try {
      // Null after a database exception; the next pass opens a fresh connection.
      if (!store) store = open_();
      const auto job = store->TakeJob(clock_());
      if (!job) {
        Idle(options_.poll);
        continue;
      }
      const auto started = std::chrono::steady_clock::now();
      // Passing `stopping_` makes Stop kill the child within the poll interval instead of waiting
      // out the wall clock.
      const ChildRun run = RunFenced(argv, job->recording, options_.limits, &stopping_);
      const Verdict verdict = Judge(*job, run);
      store->EndJob(*job, verdict, clock_());
      const auto ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
              .count();
      std::fprintf(stderr, "vontra-scores: result %lld attempt %d: %s%s%s (%s) %.1fms\n",
                   static_cast<long long>(job->resultId), job->attempt, StateName(verdict.state),
                   verdict.reason.empty() ? "" : ":", verdict.reason.c_str(),
                   verdict.detail.c_str(), ms);
      // A verdict still queued has put the job back, so listeners are not told.
      if (verdict.state != JobState::kQueued) onVerdict_();
      // An uncounted requeue gets a pause before the next job, skipped once stopping.
      if (verdict.state == JobState::kQueued && !verdict.attemptCounts && !stopping_)
        Idle(options_.pauseAfterFailure);
    } catch (const std::exception& e) {
      // The database failed: the job, if any, stays running and is taken again later (the
      // PostgreSQL session holding it is gone; SQLite retakes it at the next start).
      std::fprintf(stderr, "vontra-scores: verifying failed: %s\n", e.what());
      // The connection may be broken; dropping it makes the next iteration reopen.
      store.reset();
      Idle(options_.pauseAfterFailure);
    }
  }
}

}  // namespace vontra::scores
