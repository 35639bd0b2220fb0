#pragma once
// A short real session on the headless platform, recorded as the desktop game records: the
// autopilot races over a table of low scores until its score enters it, types its name, sends
// the result and comes back to the high-score screen.
#include <cstdint>
#include <string>
#include <vector>

namespace vontra {

struct SessionPlay {
  uint32_t Seed = 5;
  std::string Name = "Ace";
  // The lowest score of the table the session starts with (all ten rows).
  int32_t TableScore = 0;
};

struct PlayedSession {
  std::vector<uint8_t> File;  // the recording source's Snapshot() at the end
  // The Snapshot() the game sent after the result's GET.
  std::vector<uint8_t> Uploaded;
  std::string Name;
  int32_t Score = 0;  // what entered the table
  int64_t Frames = 0;
};

PlayedSession PlayRecordedSession(const SessionPlay& play);

// The game's data folder of the build tree (Res and Music).
std::string TestDataFolder();

}  // namespace vontra
