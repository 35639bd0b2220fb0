#pragma once
// Runs the verifier, a program that reads a recording on its stdin and writes its findings on
// stdout, in a child process fenced in: CPU seconds, address space, no new processes, no
// network, no files written, no descriptor of ours but the two pipes, and a wall-clock kill.
// The recording may be hostile; the child is where that is allowed to go wrong.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vontra::scores {

struct ChildLimits {
  int cpuSeconds = 60;
  uint64_t memoryBytes = uint64_t{2} << 30;  // address space; 0: no limit (ASan builds)
  std::chrono::milliseconds wall{std::chrono::seconds(180)};
  size_t maxOutputBytes = 64 << 10;  // more than this is cut off
  // Added to the service's niceness: verification is off the request path and yields the CPU
  // to the requests.
  int niceness = 10;
};

struct ChildRun {
  enum class End {
    kExited,       // code holds the exit status
    kSignalled,    // code holds the signal
    kOutOfTime,    // CPU seconds or the wall clock ran out; the child was killed
    kCannotStart,  // fork or exec failed; output holds why
    kCancelled,    // the caller asked it to stop; the child was killed
  };
  End end = End::kCannotStart;
  int code = 0;
  std::string output;
};

// Runs argv[0] (a path) with the rest as its arguments and `input` on its stdin. Setting
// *cancel kills the child within a tenth of a second.
ChildRun RunFenced(const std::vector<std::string>& argv, std::string_view input,
                   const ChildLimits& limits, const std::atomic<bool>* cancel = nullptr);

}  // namespace vontra::scores
