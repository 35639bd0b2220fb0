#pragma once
// Verifying a recorded session: replays it headless with the game's own simulation, as fast as
// it goes, and says what it entered into the high-score table and whether it reached the state
// its end line names.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vontra {

struct VerifyOptions {
  // The game's data folder (holding Res and Music), or the folder holding it as Data.
  std::string DataFolder;
  // Two hours at 60 frames per second.
  int64_t MaxFrames = 2 * 60 * 60 * 60;
  // Frames in a menu with no event and nothing held, in a row: half an hour.
  int64_t MaxIdleMenuFrames = 30 * 60 * 60;
  // What this build is; empty: ThisGameHeader's.
  std::string GameVersion;
  std::string DataHash;
};

struct Verdict {
  std::string Status = "ok";  // ok, malformed, version, limit
  std::string Reason;
  bool Entered = false;
  std::string Name;  // Windows-1251
  int32_t Score = 0;
  int64_t Frames = 0;
  uint64_t End = 0;
  bool EndMatches = false;
};

// Thrown when the data folder cannot be read: no verdict can be given.
class VerifierDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class IFiles;

// The data folder of `options`, read into memory: a replay over it opens no file. Throws
// VerifierDataError when an archive the game needs is missing.
std::unique_ptr<IFiles> HoldVerifierData(const VerifyOptions& options);
Verdict VerifyRecording(const std::vector<uint8_t>& file, std::unique_ptr<IFiles> data,
                        const VerifyOptions& options);
// The same over the data folder on disk, read as the replay asks.
Verdict VerifyRecording(const std::vector<uint8_t>& file, const VerifyOptions& options);
// The key=value lines vontra-verify prints.
std::string VerdictText(const Verdict& verdict);

}  // namespace vontra
