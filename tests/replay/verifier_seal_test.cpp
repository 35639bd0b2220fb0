// The verifier seals itself before it replays an uploaded recording: the replay must still reach
// its verdict with no file opened, and the sealed process must reach no file, peer or program.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/recording/verify_session.h"
#include "support/session_play.h"
#include "verify/seal.h"

namespace vontra {
namespace {

// What the sealed child found, one bit each; 0 is all as it should be.
enum Finding : int {
  kNotSealed = 1,
  kOpened = 2,
  kSocket = 4,
  kExec = 8,
  kNoVerdict = 16,
};

int SealedChild(const std::vector<uint8_t>& recording, const VerifyOptions& options) {
  int found = 0;
  auto data = HoldVerifierData(options);
  std::string why;
  if (!SealProcess(why)) return kNotSealed;
  if (open("/etc/hostname", O_RDONLY) >= 0 || errno != EACCES) found |= kOpened;
  if (openat(AT_FDCWD, options.DataFolder.c_str(), O_RDONLY | O_DIRECTORY) >= 0) found |= kOpened;
  if (socket(AF_UNIX, SOCK_STREAM, 0) >= 0 || errno != EACCES) found |= kSocket;
  char* const argv[] = {const_cast<char*>("/bin/true"), nullptr};
  execv("/bin/true", argv);
  if (errno != EACCES) found |= kExec;
  const Verdict v = VerifyRecording(recording, std::move(data), options);
  if (v.Status != "ok" || !v.EndMatches || !v.Entered || v.Score != 530) found |= kNoVerdict;
  return found;
}

TEST(VerifierSeal, TheSealedVerifierReachesItsVerdictAndNothingElse) {
  std::ifstream in(std::string(VONTRA_SOURCE_DIR) + "/tests/replay/recordings/high_score.txt");
  const std::vector<uint8_t> recording((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
  ASSERT_FALSE(recording.empty());
  VerifyOptions options;
  options.DataFolder = TestDataFolder();

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(SealedChild(recording, options));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the sealed child died by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "findings (1 not sealed, 2 opened a file, 4 made a "
                                       "socket, 8 ran a program, 16 no verdict)";
}

}  // namespace
}  // namespace vontra
