#include "verifier_process.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

namespace vontra::scores {
namespace {

#if defined(__x86_64__)
constexpr uint32_t kAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr uint32_t kAuditArch = AUDIT_ARCH_AARCH64;
#else
constexpr uint32_t kAuditArch = 0;  // no filter: the rlimits still hold
#endif

// The system calls the verifier has no business making: the network, and every way of changing
// a file. They fail with EACCES; anything else is allowed, reading its data included. Writes
// to the stdout pipe are untouched.
constexpr int kRefused[] = {
    SYS_socket,   SYS_socketpair, SYS_connect, SYS_bind,    SYS_listen,    SYS_accept4,
    SYS_unlinkat, SYS_renameat,   SYS_mkdirat, SYS_linkat,  SYS_symlinkat, SYS_fchmodat,
    SYS_fchownat, SYS_truncate,   SYS_ptrace,  SYS_mknodat,
#if defined(__x86_64__)
    SYS_unlink,   SYS_rename,     SYS_mkdir,   SYS_rmdir,   SYS_link,      SYS_symlink,
    SYS_chmod,    SYS_chown,      SYS_creat,   SYS_accept,  SYS_mknod,     SYS_renameat2,
#endif
};

// Opening for writing or creating is refused too: the flags are in argument 1 of open and
// argument 2 of openat.
constexpr uint32_t kWriteFlags = O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND;

std::vector<sock_filter> Filter() {
  std::vector<sock_filter> f;
  const auto stmt = [&f](uint16_t code, uint32_t k) { f.push_back(BPF_STMT(code, k)); };
  const auto jump = [&f](uint16_t code, uint32_t k, uint8_t yes, uint8_t no) {
    f.push_back(BPF_JUMP(code, k, yes, no));
  };
  constexpr uint32_t kAllow = SECCOMP_RET_ALLOW;
  constexpr uint32_t kRefuse = SECCOMP_RET_ERRNO | (EACCES & SECCOMP_RET_DATA);
  stmt(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch));
  jump(BPF_JMP | BPF_JEQ | BPF_K, kAuditArch, 1, 0);
  stmt(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS);
  stmt(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr));
  for (const int nr : kRefused) {
    jump(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(nr), 0, 1);
    stmt(BPF_RET | BPF_K, kRefuse);
  }
  const auto flagsIn = [&](int nr, int argument) {
    jump(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(nr), 0, 4);
    stmt(BPF_LD | BPF_W | BPF_ABS,
         static_cast<uint32_t>(offsetof(seccomp_data, args) + argument * sizeof(uint64_t)));
    jump(BPF_JMP | BPF_JSET | BPF_K, kWriteFlags, 0, 1);
    stmt(BPF_RET | BPF_K, kRefuse);
    stmt(BPF_RET | BPF_K, kAllow);
  };
  flagsIn(SYS_openat, 2);
  stmt(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr));
#if defined(__x86_64__)
  flagsIn(SYS_open, 1);
#endif
  stmt(BPF_RET | BPF_K, kAllow);
  return f;
}

void SetLimit(int resource, rlim_t value) {
  const rlimit limit{value, value};
  setrlimit(resource, &limit);
}

// In the child, between vfork and exec. It shares the service's memory until the exec, so it
// only makes system calls (their errno aside, it writes nothing but its own stack frames), and
// every signal handler of the service goes back to its default first: the parent blocked every
// signal around the vfork, so none could run in here before. Never returns.
[[noreturn]] void BecomeVerifier(char* const* argv, int in, int out, int devNull, int failure,
                                 const ChildLimits& limits, const sock_fprog* filter,
                                 pid_t parent) {
  // Any step that fails writes its errno to the parent on `failure` (fd 3, closed by a
  // successful exec).
  const auto fail = [](int error) {
    [[maybe_unused]] const ssize_t told = write(3, &error, sizeof error);
    _exit(127);
  };
  for (int number = 1; number < NSIG; ++number) {
    struct sigaction action {};
    if (sigaction(number, nullptr, &action) == 0 && action.sa_handler != SIG_IGN &&
        action.sa_handler != SIG_DFL) {
      action = {};
      action.sa_handler = SIG_DFL;
      sigaction(number, &action, nullptr);
    }
  }
  // Dies with the thread that runs it, whatever ends that.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  if (getppid() != parent) _exit(127);
  setpgid(0, 0);
  // The pipes first: any of them may sit at descriptor 3.
  if (dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(devNull, 2) < 0) _exit(127);
  if (dup2(failure, 3) < 0) _exit(127);
  fcntl(3, F_SETFD, FD_CLOEXEC);
  // Nothing of the service's (database, sockets, listening port) is inherited.
  syscall(SYS_close_range, 4U, ~0U, 0U);
  // A soft CPU limit sends SIGXCPU, the hard one a second later SIGKILL.
  const rlimit cpu{static_cast<rlim_t>(limits.cpuSeconds),
                   static_cast<rlim_t>(limits.cpuSeconds) + 1};
  setrlimit(RLIMIT_CPU, &cpu);
  if (limits.memoryBytes > 0) SetLimit(RLIMIT_AS, limits.memoryBytes);
  SetLimit(RLIMIT_FSIZE, 0);
  SetLimit(RLIMIT_CORE, 0);
  SetLimit(RLIMIT_NOFILE, 64);
  SetLimit(RLIMIT_NPROC, 0);  // no forks (unless the service runs as root)
  if (limits.niceness > 0) {
    errno = 0;
    const int own = getpriority(PRIO_PROCESS, 0);
    if (errno == 0) setpriority(PRIO_PROCESS, 0, std::min(19, own + limits.niceness));
  }
  prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
  if (filter != nullptr && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, filter) != 0) fail(errno);
  static char* const kNoEnvironment[] = {nullptr};
  execve(argv[0], argv, kNoEnvironment);
  fail(errno);
  _exit(127);  // fail never returns; the optimiser cannot see through the lambda
}

// A child that stops reading its input raises SIGPIPE in the thread that writes to it: that
// thread keeps it blocked and drops the pending one, so the service is never stopped by it.
void BlockBrokenPipe() {
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
}

void ConsumeBrokenPipe() {
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  const timespec none{0, 0};
  while (sigtimedwait(&pipe, nullptr, &none) == SIGPIPE) {
  }
}

bool CpuTimeRanOut(const rusage& usage, int cpuSeconds) {
  const double used = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  return used >= cpuSeconds - 0.05;
}

}  // namespace

ChildRun RunFenced(const std::vector<std::string>& args, std::string_view input,
                   const ChildLimits& limits, const std::atomic<bool>* cancel) {
  ChildRun run;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<sock_filter> filter = Filter();
  const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};

  int toChild[2];
  int fromChild[2];
  if (pipe2(toChild, O_CLOEXEC) != 0) return {ChildRun::End::kCannotStart, 0, "pipe"};
  if (pipe2(fromChild, O_CLOEXEC) != 0) {
    close(toChild[0]);
    close(toChild[1]);
    return {ChildRun::End::kCannotStart, 0, "pipe"};
  }
  BlockBrokenPipe();
  const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  int failure[2] = {-1, -1};
  if (pipe2(failure, O_CLOEXEC) != 0) failure[0] = failure[1] = -1;
  const pid_t parent = getpid();
  // vfork, not fork: copying the page tables of a large threaded service, and the copy-on-write
  // faults its threads then take, held up every request for tens of milliseconds per job.
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  const pid_t pid = vfork();
  if (pid == 0) {
    BecomeVerifier(argv.data(), toChild[0], fromChild[1], devNull, failure[1], limits,
                   kAuditArch != 0 ? &program : nullptr, parent);
  }
  const int forkError = errno;
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  close(toChild[0]);
  close(fromChild[1]);
  if (devNull >= 0) close(devNull);
  if (failure[1] >= 0) close(failure[1]);
  // The exec closes the failure pipe: end of file there means the verifier runs.
  int childError = 0;
  const bool failed = pid > 0 && failure[0] >= 0 &&
                      read(failure[0], &childError, sizeof childError) == sizeof childError;
  if (failure[0] >= 0) close(failure[0]);
  if (pid < 0 || failed) {
    close(toChild[1]);
    close(fromChild[0]);
    if (failed) waitpid(pid, nullptr, 0);
    return {ChildRun::End::kCannotStart, 0,
            std::string(pid < 0 ? "fork: " : "exec: ") +
                std::strerror(pid < 0 ? forkError : childError)};
  }

  // Feed the input and read the output together, so neither pipe's buffer stalls the child.
  fcntl(toChild[1], F_SETFL, O_NONBLOCK);
  int writing = toChild[1];
  int reading = fromChild[0];
  size_t written = 0;
  if (input.empty()) {
    close(writing);
    writing = -1;
  }
  const auto deadline = std::chrono::steady_clock::now() + limits.wall;
  bool timedOut = false;
  const auto cancelled = [cancel] { return cancel != nullptr && cancel->load(); };
  char buffer[16384];
  while (reading >= 0 && !cancelled()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) {
      timedOut = true;
      break;
    }
    pollfd fds[2] = {{reading, POLLIN, 0}, {writing, POLLOUT, 0}};
    const int ready =
        poll(fds, writing >= 0 ? 2 : 1, static_cast<int>(std::min<int64_t>(left, 100)));
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    if (writing >= 0 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t n = write(writing, input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<size_t>(n);
      if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) {
        close(writing);  // done, or the child stopped reading
        writing = -1;
      }
    }
    if (fds[0].revents & (POLLIN | POLLERR | POLLHUP)) {
      const ssize_t n = read(reading, buffer, sizeof buffer);
      if (n > 0) {
        const size_t room =
            limits.maxOutputBytes - std::min(limits.maxOutputBytes, run.output.size());
        run.output.append(buffer, std::min(room, static_cast<size_t>(n)));
      } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
        close(reading);
        reading = -1;
      }
    }
  }
  if (writing >= 0) close(writing);
  if (reading >= 0) close(reading);
  // Closed its stdout but maybe still running: the wall clock still holds.
  const auto killAll = [pid] {
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
  };
  if (timedOut || cancelled()) killAll();
  int status = 0;
  rusage usage{};
  for (;;) {
    const pid_t done = wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) break;
    if (cancelled()) killAll();
    if (!timedOut && std::chrono::steady_clock::now() >= deadline) {
      timedOut = true;
      killAll();
    }
    usleep(2000);
  }
  ConsumeBrokenPipe();
  if (cancelled()) {
    run.end = ChildRun::End::kCancelled;
  } else if (timedOut) {
    run.end = ChildRun::End::kOutOfTime;
  } else if (WIFEXITED(status)) {
    run.end = ChildRun::End::kExited;
    run.code = WEXITSTATUS(status);
  } else {
    run.end = ChildRun::End::kSignalled;
    run.code = WTERMSIG(status);
    if (run.code == SIGXCPU || (run.code == SIGKILL && CpuTimeRanOut(usage, limits.cpuSeconds)))
      run.end = ChildRun::End::kOutOfTime;
  }
  return run;
}

}  // namespace vontra::scores
