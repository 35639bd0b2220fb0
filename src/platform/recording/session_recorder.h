#pragma once
// Recording a real session: recorders wrapped around a platform's events, input states, clock,
// HTTP client and files note what the game was given, frame by frame, and the platform's
// recording source hands it out as a version-2 recording file at any time.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/game_recording_source.h"
#include "platform/platform.h"
#include "platform/recording/recorded_game.h"

namespace vontra {

struct SessionHeader {
  std::string GameVersion;
  std::string DataHash;  // 16 hex digits, DataArchivesHash
};

// What the recorders noted so far; shared by them and the recording source.
class SessionLog {
 public:
  // The header is made when a recording is first asked for (hashing the data takes a moment).
  explicit SessionLog(std::function<SessionHeader()> header) : makeHeader_(std::move(header)) {}

  void Seed(uint32_t seed);
  void Clock(uint64_t ms) { builder_.AddClock(ms); }
  void Http(bool answered) { builder_.AddHttp(answered); }
  void Event(const PlatformEvent& e);
  // One frame's held states; the game's state is checksummed as it reads them.
  void Frame(const InputStateSet& held);
  // A save file read before the first frame (the first read of each path counts).
  void SaveFileRead(const std::string& path, const std::optional<std::vector<uint8_t>>& bytes);
  bool Started() const { return builder_.Frames() > 0; }
  int64_t Frames() const { return builder_.Frames(); }

  void SetStateChecksum(std::function<uint64_t()> checksum) { checksum_ = std::move(checksum); }
  // The session so far: every frame, what came after the last, and the end line with the
  // checksum taken as the last frame read its input.
  RecordedGame Game();

 private:
  std::function<SessionHeader()> makeHeader_;
  std::optional<SessionHeader> header_;
  uint32_t seed_ = 0;
  bool seeded_ = false;
  std::vector<RecordedSaveFile> saves_;
  RecordingBuilder builder_;
  std::function<uint64_t()> checksum_;
  uint64_t lastSum_ = 0;
};

// The recording source of a recorded platform.
class SessionRecorder : public IGameRecordingSource {
 public:
  explicit SessionRecorder(std::shared_ptr<SessionLog> log) : log_(std::move(log)) {}
  // Empty until the first frame.
  std::vector<uint8_t> Snapshot() override;
  void WatchState(std::function<uint64_t()> stateChecksum) override;
  SessionLog& Log() { return *log_; }

 private:
  std::shared_ptr<SessionLog> log_;
};

// Puts recorders around the platform's events, input, clock, HTTP client and files, and a
// SessionRecorder in platform.recording; returns it.
SessionRecorder& RecordSession(Platform& platform, std::function<SessionHeader()> header);

// The header of this build's recordings over the archives in `files`.
SessionHeader ThisGameHeader(IFiles& files);

}  // namespace vontra
