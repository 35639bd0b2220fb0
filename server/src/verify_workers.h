#pragma once
// The workers that verify recordings off the request path: each takes a job from the queue in
// the database (its own connection), runs the verifier on it fenced in a child process, and
// stores the verdict. Workers of every instance share one queue through the database.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "score_store.h"
#include "verifier_process.h"

namespace vontra::scores {

struct VerifierOptions {
  std::string program;  // vontra-verify; empty: recordings wait in the queue unverified
  std::string dataDir;  // the game's data the verifier replays with
  ChildLimits limits;
  int workers = 1;
  // How often an idle worker looks for jobs another instance queued; its own instance's
  // arrive at once.
  std::chrono::milliseconds poll{1000};
  // How long a worker waits after the verifier could not run at all, before the next job.
  std::chrono::milliseconds pauseAfterFailure{std::chrono::seconds(10)};
};

class VerifyWorkers {
 public:
  using OpenStore = std::function<std::unique_ptr<ScoreStore>()>;
  using Clock = std::function<int64_t()>;

  // Starts options.workers threads (none without a program). onVerdict runs on a worker's
  // thread after each verdict is stored.
  VerifyWorkers(OpenStore open, VerifierOptions options, Clock clock,
                std::function<void()> onVerdict);
  ~VerifyWorkers();  // Stop()
  VerifyWorkers(const VerifyWorkers&) = delete;
  VerifyWorkers& operator=(const VerifyWorkers&) = delete;

  // A recording was queued here: an idle worker looks now.
  void Wake();
  // Kills the verifiers running, leaves their jobs queued, and joins the workers.
  void Stop();

 private:
  void Run();
  // Waits up to `time`; false when stopping.
  bool Idle(std::chrono::milliseconds time);

  OpenStore open_;
  VerifierOptions options_;
  Clock clock_;
  std::function<void()> onVerdict_;
  std::mutex mutex_;
  std::condition_variable wake_;
  uint64_t wakes_ = 0;
  std::atomic<bool> stopping_{false};
  std::vector<std::thread> threads_;
};

}  // namespace vontra::scores
