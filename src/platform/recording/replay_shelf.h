#pragma once
// The player's last sessions, kept as files <YYYYMMDD-HHMMSS>.vontra in one folder.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace vontra {

constexpr int kKeptRecordings = 20;

// Writes the recording under the local time `when` (with -2, -3 ... after the stamp when two
// sessions end in the same second), then removes the oldest .vontra files beyond `keep`.
// Returns the file's path, empty when it could not be written.
std::string ShelveRecording(const std::string& folder, const std::vector<uint8_t>& bytes,
                            std::time_t when, int keep = kKeptRecordings);

}  // namespace vontra
