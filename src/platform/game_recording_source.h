#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace vontra {

// The game being played, as a recording: sent after a result so the world table can replay it.
class IGameRecordingSource {
 public:
  virtual ~IGameRecordingSource() = default;
  // The session so far as a recording file (compressed); empty when nothing is recorded.
  virtual std::vector<uint8_t> Snapshot() = 0;
  // How to checksum the game's state, so a replay can prove it reached the same one; the game
  // sets it once it exists and clears it (an empty function) before it goes.
  virtual void WatchState(std::function<uint64_t()> stateChecksum) { (void)stateChecksum; }
};

}  // namespace vontra
