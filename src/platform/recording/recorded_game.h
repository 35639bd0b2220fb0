#pragma once
// Recorded games: the inputs of every frame of a game and the results it must reach, as a
// line-based text file.
//
//   vontra-recording 2          format and version, always the first line
//   game 0.1                    (2) the game's version
//   data 0123456789abcdef       (2) FNV-1a 64 of the game's data archives
//   seed 7                      the clock's random seed, which seeds the game's generator
//   rate 60                     (1 only) frames per second of the headless display
//   save Data\Save\hs 4a4b0d0a   (2) a save file as the game read it at start, in hex ("-":
//                                 missing)
//   key-down 17                 window events, delivered before the next frame's tick:
//   key-up 17 alt                 virtual keys (optionally with Alt), typed characters
//   char 13                       (Windows-1251 code), mouse moves and clicks in surface
//   move 400 300                  pixels, and window events (close, minimize, activate,
//   click 400 300                 deactivate, pad-unplugged, and in version 2 quit);
//   char 8 repeat                 "repeat" after a key-down or a character marks the
//   pad a                         keyboard's auto-repeat; "pad" is a press on the pad (a, b,
//   window close                  start or other)
//   clock 1017 0 16 0           (2) clock readings since the previous frame, each the
//                                 milliseconds after the reading before it (the first after 0)
//   http 1                      (2) the outcome of an HTTP request (1 answered, 0 failed)
//   hold UF 600                 600 frames with Up and Fire held ("-" holds nothing); the
//                                 lines above go with the first of them
//   check 600 score=0 lives=4   what the game showed after frame 600
//   end 14400 score=350 ...     what it showed after the last frame; always the last line.
//                                 Version 2 writes sum=<16 hex>, the game state's checksum
//                                 as the last frame read its input.
//
// In version 2 events, clock readings and HTTP outcomes may follow the last "hold": they came
// after the last frame (the question that ended the program, say).
// Held states are the letters U D L R (arrows), P (pause), E (Escape), Y, N and F (fire).
// Blank lines and lines starting with '#' are ignored. Checks come after all inputs, in
// ascending frame order. Values are single words; their meaning is the replayer's.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/events.h"
#include "platform/input_states.h"

namespace vontra {

class HeadlessEvents;
class HeadlessInput;

// The version the headless recorder of the test games writes, and the version of real
// sessions (clock readings in place of a fixed rate).
constexpr int kRecordingVersion = 1;
constexpr int kSessionRecordingVersion = 2;

// A run of frames with the same held states; its events come before the first of them.
struct RecordedRun {
  std::vector<PlatformEvent> Events;
  InputStateSet Held;
  int64_t Frames = 1;
  // Version 2: clock readings (absolute milliseconds) and HTTP outcomes since the previous
  // run's last frame, up to this run's last frame.
  std::vector<uint64_t> Clock;
  std::vector<bool> Http;
};

// What came after the last frame (version 2).
struct RecordedTail {
  std::vector<PlatformEvent> Events;
  std::vector<uint64_t> Clock;
  std::vector<bool> Http;
  bool Empty() const { return Events.empty() && Clock.empty() && Http.empty(); }
};

struct RecordedSaveFile {
  std::string Path;                           // the game's own form, "Data\Save\hs"
  std::optional<std::vector<uint8_t>> Bytes;  // none: the file was missing
};

struct RecordedCheck {
  int64_t Frame = 0;
  std::vector<std::pair<std::string, std::string>> Fields;  // in the order written
};

struct RecordedGame {
  int Version = kRecordingVersion;
  std::string GameVersion;  // version 2
  std::string DataHash;     // version 2: 16 lowercase hex digits
  uint32_t Seed = 1;
  int FrameRate = 60;                       // version 1
  std::vector<RecordedSaveFile> SaveFiles;  // version 2
  std::vector<RecordedRun> Runs;
  RecordedTail Tail;  // version 2
  std::vector<RecordedCheck> Checks;
  RecordedCheck End;
  int64_t TotalFrames() const;
  // The value of the end line's field, or null.
  const std::string* EndField(const std::string& key) const;
};

// A malformed recording; what() starts with "line N: ".
class RecordingError : public std::runtime_error {
 public:
  RecordingError(int line, const std::string& message);
  int Line() const { return line_; }

 private:
  int line_;
};

// A recording in a format version this game does not read.
class RecordingVersionError : public RecordingError {
 public:
  using RecordingError::RecordingError;
};

// A recording beyond the limits a reader keeps to (more text than it unpacks, say).
class RecordingLimitError : public RecordingError {
 public:
  using RecordingError::RecordingError;
};

RecordedGame ParseRecordedGame(const std::string& text);
// Writes the game in its own version's format.
std::string WriteRecordedGame(const RecordedGame& game);

// "UF", "-": the held-state letters of one frame.
std::string HeldStatesText(const InputStateSet& held);

// Collects frames as they are played and codes equal frames without events as one run.
class RecordingBuilder {
 public:
  void AddEvent(const PlatformEvent& event) { pending_.Events.push_back(event); }
  void AddClock(uint64_t ms) { pending_.Clock.push_back(ms); }
  void AddHttp(bool answered) { pending_.Http.push_back(answered); }
  void AddFrame(const InputStateSet& held);
  int64_t Frames() const { return frames_; }
  bool HasPendingEvents() const { return !pending_.Events.empty(); }
  std::vector<RecordedRun>& Runs() { return runs_; }
  const std::vector<RecordedRun>& Runs() const { return runs_; }
  // What was noted since the last frame.
  const RecordedTail& Pending() const { return pending_; }

 private:
  std::vector<RecordedRun> runs_;
  RecordedTail pending_;
  int64_t frames_ = 0;
};

// Hands a recording to the headless platform one frame at a time: before each tick, the
// frame's events are queued and its held states set.
class RecordingFeeder {
 public:
  explicit RecordingFeeder(const RecordedGame& game) : game_(game) {}
  bool Done() const { return run_ >= game_.Runs.size(); }
  // Feeds the next frame; returns its number, counting from 1.
  int64_t FeedNext(HeadlessEvents& events, HeadlessInput& input);

 private:
  const RecordedGame& game_;
  size_t run_ = 0;
  int64_t inRun_ = 0;
  int64_t frame_ = 0;
};

}  // namespace vontra
