#pragma once
#include <cstdint>
#include <vector>

namespace vontra {

// The game being played, as a recording: sent after a result so the world table can replay it.
class IGameRecordingSource {
 public:
  virtual ~IGameRecordingSource() = default;
  // The session so far as a recording file (compressed); empty when nothing is recorded.
  virtual std::vector<uint8_t> Snapshot() = 0;
};

}  // namespace vontra
