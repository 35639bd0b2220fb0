/*
 * Builds a classic BPF program for the kernel's system call filter and installs it on the calling
 * process. The program checks the architecture first and kills the process on a mismatch, then
 * loads the call number and compares it with each refused call in turn, answering a match with
 * EACCES. Anything else falls through to allow. No-new-privileges is set first because the kernel
 * requires it before an unprivileged process may install a filter.
 */
#include "verify/seal.h"

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <vector>

namespace vontra {
namespace {

#if defined(__x86_64__)
constexpr uint32_t kAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr uint32_t kAuditArch = AUDIT_ARCH_AARCH64;
#else
// Zero marks a processor with no filter here, so SealProcess returns false without installing
// anything.
constexpr uint32_t kAuditArch = 0;
#endif

// Every way to reach a file by name or a peer, and to run a program. They fail with EACCES.
constexpr long kRefused[] = {
    SYS_openat,
    SYS_socket,
    SYS_socketpair,
    SYS_connect,
    SYS_bind,
    SYS_listen,
    SYS_accept4,
    SYS_execve,
    SYS_execveat,
#if defined(SYS_openat2)
    SYS_openat2,
#endif
#if defined(SYS_open_by_handle_at)
    SYS_open_by_handle_at,
#endif
#if defined(__x86_64__)
    SYS_open,
    SYS_creat,
    SYS_accept,
#endif
};

}  // namespace

bool SealProcess(std::string& why) {
  if (kAuditArch == 0) {
    why = "no system call filter on this processor";
    return false;
  }
  std::vector<sock_filter> f;
  const auto stmt = [&f](uint16_t code, uint32_t k) { f.push_back(BPF_STMT(code, k)); };
  const auto jump = [&f](uint16_t code, uint32_t k, uint8_t t, uint8_t e) {
    f.push_back(BPF_JUMP(code, k, t, e));
  };
  // Another architecture's system call numbers mean other calls: refuse them all.
  stmt(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch));
  jump(BPF_JMP | BPF_JEQ | BPF_K, kAuditArch, 1, 0);
  stmt(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS);
  stmt(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr));
  for (const long nr : kRefused) {
    // A match falls through to the next instruction, the refusal; otherwise it skips that
    // instruction and tests the next number.
    jump(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(nr), 0, 1);
    stmt(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EACCES & SECCOMP_RET_DATA));
  }
  stmt(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
  const sock_fprog program{static_cast<unsigned short>(f.size()), f.data()};
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
      prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
    why = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace vontra
