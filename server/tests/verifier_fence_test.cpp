/*
 * Tests the fenced child runner and the verdicts drawn from its runs. RunFenced starts a program
 * with the given text as its input, under the limits, and with an optional cancel flag. The fake
 * verifier reads a script in which lines starting with '!' ask it to probe or misbehave, and
 * ReadFindings turns its printed key=value lines into a map. The Verdicts tests build ChildRun
 * values by hand, so Judge is checked without starting any child.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include "verdict.h"
#include "verifier_process.h"

namespace vontra::scores {
namespace {

using std::chrono::milliseconds;

// Runs the fake verifier with the script as its whole input; with no cancel flag passed, only the
// child itself or a limit ends the run.
ChildRun Fake(std::string script, ChildLimits limits = {},
              const std::atomic<bool>* cancel = nullptr) {
  return RunFenced({VONTRA_FAKE_VERIFIER}, script, limits, cancel);
}

// What the recording may try inside the fence, and what it gets.
TEST(VerifierFence, NoNetworkNoFileWrittenNoDescriptorOfOurs) {
  // The probe file is removed first, so a leftover from an earlier run cannot make the access
  // check below succeed.
  const std::string file = ::testing::TempDir() + "fence-probe";
  unlink(file.c_str());
  const ChildRun run = Fake("status=ok\n!probe-network\n!probe-write " + file + "\n!probe-fds\n");
  // ASSERT stops the test on any other end, because findings from a killed or unstarted child
  // would mean nothing; the output is printed to show why.
  ASSERT_EQ(run.end, ChildRun::End::kExited) << run.output;
  EXPECT_EQ(run.code, 0);
  const auto findings = ReadFindings(run.output);
  EXPECT_EQ(findings.at("status"), "ok");
  EXPECT_EQ(findings.at("network"), "refused");
  EXPECT_EQ(findings.at("write"), "refused");
  // Besides the child reporting a refused write, the file must also be absent when seen from
  // outside the fence.
  EXPECT_EQ(access(file.c_str(), F_OK), -1);
  // Only the listing's own descriptor: nothing inherited from this process.
  EXPECT_EQ(findings.at("fds").find(','), std::string::npos) << findings.at("fds");
}

TEST(VerifierFence, LimitsStopTheChild) {
  // With one CPU second and a 20 s wall clock, an out-of-time end inside 10 s can only come from
  // the CPU limit.
  ChildLimits tight;
  tight.cpuSeconds = 1;
  tight.wall = milliseconds(20000);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(Fake("!spin\n", tight).end, ChildRun::End::kOutOfTime);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));

  ChildLimits shortWall;
  // Sleeping spends no CPU, so only the 500 ms wall clock can end this 30 s sleep early.
  shortWall.wall = milliseconds(500);
  const auto sleeping = std::chrono::steady_clock::now();
  EXPECT_EQ(Fake("!sleep 30\n", shortWall).end, ChildRun::End::kOutOfTime);
  EXPECT_LT(std::chrono::steady_clock::now() - sleeping, std::chrono::seconds(5));

  ChildLimits memory;
  // 128 << 20 is 128 MiB, below the 256 the script asks to allocate.
  memory.memoryBytes = uint64_t{128} << 20;
  EXPECT_EQ(ReadFindings(Fake("!alloc 256\n", memory).output).at("alloc"), "refused");
  memory.memoryBytes = 0;  // lifted, as for sanitizer builds
  EXPECT_EQ(ReadFindings(Fake("!alloc 256\n", memory).output).at("alloc"), "ok");

  // Verification yields the CPU to the service's requests.
  errno = 0;
  // errno is cleared first because getpriority may rightly return -1; only errno tells a failure
  // apart.
  const int own = getpriority(PRIO_PROCESS, 0);
  ASSERT_EQ(errno, 0);
  ChildLimits nicer;
  nicer.niceness = 5;
  // Niceness cannot go above 19, so the expected value is capped: a parent at 0 gives 5, a parent
  // at 17 gives 19.
  EXPECT_EQ(ReadFindings(Fake("!probe-nice\n", nicer).output).at("nice"),
            std::to_string(std::min(19, own + 5)));
  nicer.niceness = 0;
  EXPECT_EQ(ReadFindings(Fake("!probe-nice\n", nicer).output).at("nice"), std::to_string(own));

  ChildLimits small;
  small.maxOutputBytes = 1000;
  // Of 100000 bytes flooded, exactly the first 1000 are kept.
  EXPECT_EQ(Fake("!flood 100000\n", small).output.size(), 1000u);
}

TEST(VerifierFence, CrashesAndCancelAreTold) {
  // The status printed before the crash does not turn it into an exit; the code carries the signal
  // number.
  const ChildRun crashed = Fake("status=ok\n!signal 11\n");
  EXPECT_EQ(crashed.end, ChildRun::End::kSignalled);
  EXPECT_EQ(crashed.code, SIGSEGV);
  const ChildRun exited = Fake("!exit 3\n");
  EXPECT_EQ(exited.end, ChildRun::End::kExited);
  EXPECT_EQ(exited.code, 3);
  EXPECT_EQ(RunFenced({"/nonexistent/vontra-verify"}, "x", {}).end, ChildRun::End::kCannotStart);

  std::atomic<bool> cancel{false};
  // The flag is raised after 300 ms, long before the 30 s sleep ends. The thread is joined before
  // it goes out of scope.
  std::thread stopper([&cancel] {
    std::this_thread::sleep_for(milliseconds(300));
    cancel = true;
  });
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(Fake("!sleep 30\n", {}, &cancel).end, ChildRun::End::kCancelled);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  stopper.join();
}

// A large input the child never reads must not stall the service or kill it with SIGPIPE.
TEST(VerifierFence, UnreadInputDoesNotStall) {
  std::string input = "status=malformed\n!exit 0\n";
  // 8 << 20 is 8 MiB, far more than a pipe holds, and /bin/true exits without reading any of it.
  input.resize(8 << 20, '#');
  const ChildRun run = RunFenced({"/bin/true"}, input, {});
  EXPECT_EQ(run.end, ChildRun::End::kExited);
  EXPECT_EQ(run.code, 0);
}

// The findings as vontra-verify prints them, for the claim Pilot 530.
std::string Findings(std::string_view changes) {
  // The baseline findings match the job used below. The cases append their changes after it, so
  // they rely on a repeated key's later value replacing the earlier one.
  std::string lines =
      "status=ok\nentered=1\nname=50696c6f74\nscore=530\nframes=9000\nend=00000000deadbeef\n"
      "end_matches=1\n";
  return lines + std::string(changes);
}

TEST(Verdicts, EachOutcomeLandsInItsStateWithItsReason) {
  // attempt is the job's attempt number; the same run can be judged differently on attempt 1 and
  // attempt 2.
  struct Case {
    const char* what;
    ChildRun run;
    int attempt;
    JobState state;
    const char* reason;
  };
  const auto exited = [](std::string output) {
    return ChildRun{ChildRun::End::kExited, 0, std::move(output)};
  };
  // A crash on attempt 1 sends the job back to the queue with no reason. On attempt 2 a crash, a
  // timeout or garbled output becomes a rejection.
  const Case cases[] = {
      {"the same game", exited(Findings("")), 1, JobState::kVerified, ""},
      {"another score", exited(Findings("score=531\n")), 1, JobState::kRejected, "score-mismatch"},
      {"another name", exited(Findings("name=416e6e61\n")), 1, JobState::kRejected,
       "name-mismatch"},
      {"changed after it was made", exited(Findings("end_matches=0\nscore=120\n")), 1,
       JobState::kRejected, "diverged"},
      {"nothing entered", exited(Findings("entered=0\n")), 1, JobState::kRejected, "no-entry"},
      {"unreadable", exited("status=malformed\nreason=line 3\n"), 1, JobState::kRejected,
       "malformed"},
      {"endless", exited("status=limit\nreason=frames\n"), 1, JobState::kRejected, "limit"},
      {"another version", exited("status=version\nreason=game 1.2\n"), 1, JobState::kUnverifiable,
       "version"},
      {"crash, first time", {ChildRun::End::kSignalled, SIGSEGV, ""}, 1, JobState::kQueued, ""},
      {"crash, second time",
       {ChildRun::End::kSignalled, SIGSEGV, ""},
       2,
       JobState::kRejected,
       "crashed"},
      {"out of time, second time",
       {ChildRun::End::kOutOfTime, 0, ""},
       2,
       JobState::kRejected,
       "limit"},
      {"garbled output", exited("nonsense"), 2, JobState::kRejected, "crashed"},
  };
  // Every one of these outcomes counts as an attempt, including the first-time crash that
  // requeues.
  for (const Case& c : cases) {
    const VerifyJob job{7, c.attempt, "Pilot", 530, "recording"};
    const Verdict verdict = Judge(job, c.run);
    EXPECT_EQ(verdict.state, c.state) << c.what;
    EXPECT_EQ(verdict.reason, c.reason) << c.what;
    EXPECT_TRUE(verdict.attemptCounts) << c.what;
  }
}

// A name in Cyrillic: compared as the text the table stores, from the game's own bytes.
TEST(Verdicts, CyrillicNamesCompareAsText) {
  // The stored name has four letters, while the findings give four hex byte pairs. The match
  // therefore needs a byte-to-text conversion, not a comparison of UTF-8 bytes.
  const VerifyJob job{7, 1, "Вера", 530, ""};
  const ChildRun run{ChildRun::End::kExited, 0, Findings("name=c2e5f0e0\n")};
  EXPECT_EQ(Judge(job, run).state, JobState::kVerified);
}

// A verifier that cannot run is the operator's problem: the job waits, its attempt not counted.
TEST(Verdicts, AVerifierThatCannotRunLeavesTheJobWaiting) {
  const VerifyJob job{7, 2, "Pilot", 530, ""};
  // An exit code of 2 with a message, a failed fork and a cancellation all leave the job queued
  // uncounted, even on attempt 2.
  for (const ChildRun& run : {ChildRun{ChildRun::End::kExited, 2, "cannot read data"},
                              ChildRun{ChildRun::End::kCannotStart, 0, "fork"},
                              ChildRun{ChildRun::End::kCancelled, 0, ""}}) {
    const Verdict verdict = Judge(job, run);
    EXPECT_EQ(verdict.state, JobState::kQueued);
    EXPECT_FALSE(verdict.attemptCounts);
  }
}

}  // namespace
}  // namespace vontra::scores
