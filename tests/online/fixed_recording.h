#pragma once
// A recording source that hands out the bytes the test chose, and notes when it was asked.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/game_recording_source.h"

namespace vontra::test {

class FixedRecording : public IGameRecordingSource {
 public:
  explicit FixedRecording(std::vector<uint8_t> bytes, bool throws = false)
      : bytes_(std::move(bytes)), throws_(throws) {}
  std::vector<uint8_t> Snapshot() override {
    ++snapshots_;
    if (onSnapshot_) onSnapshot_();
    if (throws_) throw std::runtime_error("the recorder broke");
    return bytes_;
  }
  // Called at each snapshot, before it is handed out.
  void OnSnapshot(std::function<void()> f) { onSnapshot_ = std::move(f); }
  int Snapshots() const { return snapshots_; }

 private:
  std::vector<uint8_t> bytes_;
  bool throws_;
  int snapshots_ = 0;
  std::function<void()> onSnapshot_;
};

// Bytes that look like a compressed recording: a zlib header, then every byte value (NULs and
// CR LF included, which must cross unharmed), longer than a small first packet.
inline std::vector<uint8_t> RecordingLikeBytes(size_t size = 3000) {
  std::vector<uint8_t> bytes = {0x78, 0x9c};
  for (size_t i = 0; bytes.size() < size; ++i) bytes.push_back(static_cast<uint8_t>(i * 7));
  return bytes;
}

}  // namespace vontra::test
