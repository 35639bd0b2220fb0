#pragma once
// A recording as a file: the version-2 text packed with zlib (a ".vontra" file), or plain text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/recording/recorded_game.h"

namespace vontra {

// Unpacked text beyond this is refused: a small hostile file may unpack to gigabytes.
constexpr size_t kMaxRecordingText = 64u << 20;

std::vector<uint8_t> PackRecording(const std::string& text);
// The text of a packed or plain recording; throws RecordingLimitError above maxText and
// RecordingError (line 0) for a broken packing.
std::string RecordingText(const std::vector<uint8_t>& bytes, size_t maxText = kMaxRecordingText);
// RecordingText, then ParseRecordedGame.
RecordedGame ReadRecordingFile(const std::vector<uint8_t>& bytes,
                               size_t maxText = kMaxRecordingText);

}  // namespace vontra
