/*
 * Records and replays whole headless games built from a seed and a frame rate. Every event goes
 * through Queue, which gives it to the game and to the RecordingBuilder, so the recording holds
 * exactly what the game received. Each tick that runs adds its held keys as a frame, and a state
 * checkpoint is taken every CheckEvery frames. Finish shuts the form down and stores the end
 * results. ReplayRecordedGame feeds the frames into a fresh game and stops at the first checkpoint
 * or end result that differs.
 */
#include "support/game_recorder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

#include "app/form_lifecycle.h"

namespace vontra {

namespace {

namespace fs = std::filesystem;

HeadlessGame::Options GameOptions(uint32_t seed, int frameRate) {
  HeadlessGame::Options options;
  options.Platform.Seed = seed;
  options.Platform.FrameRate = frameRate;
  return options;
}

}  // namespace

// Files are keyed by name in a std::map, so the checksum does not depend on directory order; with
// the error_code overload, a missing folder gives an empty map instead of an exception.
std::string SaveFilesChecksum(HeadlessGame& game) {
  const fs::path folder = fs::path(game.WorkDir()) / "Data" / "Save";
  std::map<std::string, std::vector<uint8_t>> named;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    named[entry.path().filename().string()].assign(std::istreambuf_iterator<char>(in),
                                                   std::istreambuf_iterator<char>());
  }
  return SaveFilesChecksum(named);
}

ResultFields GameEndResults(HeadlessGame& game) {
  ResultFields f = GameCheckpoint(game.Form());
  // The last drawn frame is included with the game state.
  f.emplace_back("frame", FrameChecksum(game.Platform().display->Frame()));
  f.emplace_back("saves", SaveFilesChecksum(game));
  return f;
}

GameRecorder::GameRecorder(const RecordingSetup& setup)
    : setup_(setup),
      game_(std::make_unique<HeadlessGame>(GameOptions(setup.Seed, setup.FrameRate))) {
  // FormCreate runs before any event is queued, as at program start.
  game_->Create();
}

void GameRecorder::Queue(const PlatformEvent& e) {
  game_->Events().Push(e);
  builder_.AddEvent(e);
}

void GameRecorder::KeyDown(int virtualKey, bool alt) {
  PlatformEvent e;
  e.kind = PlatformEvent::Kind::KeyDown;
  e.Key = virtualKey;
  e.Alt = alt;
  Queue(e);
}

void GameRecorder::KeyUp(int virtualKey, bool alt) {
  PlatformEvent e;
  e.kind = PlatformEvent::Kind::KeyUp;
  e.Key = virtualKey;
  e.Alt = alt;
  Queue(e);
}

void GameRecorder::Type(uint8_t c) {
  PlatformEvent e;
  e.kind = PlatformEvent::Kind::Char;
  e.Char = c;
  Queue(e);
}

void GameRecorder::MoveMouse(int x, int y) {
  PlatformEvent e;
  e.kind = PlatformEvent::Kind::MouseMove;
  e.X = x;
  e.Y = y;
  Queue(e);
}

void GameRecorder::Click(int x, int y) {
  PlatformEvent e;
  e.kind = PlatformEvent::Kind::MouseClick;
  e.X = x;
  e.Y = y;
  Queue(e);
}

void GameRecorder::WindowEvent(PlatformEvent::Kind kind) {
  PlatformEvent e;
  e.kind = kind;
  Queue(e);
}

bool GameRecorder::Tick(int frames) {
  for (int i = 0; i < frames; ++i) {
    // Once the game has ended, every later Tick returns false at once.
    if (ended_) return false;
    // The held set is given to the game before the tick but recorded only after the tick ran, so a
    // frame that never ran is never recorded.
    game_->Hold(held_);
    if (game_->RunTicks(1) != 1) {
      // The loop has ended: this frame never ran, and nothing after it will.
      ended_ = true;
      return false;
    }
    builder_.AddFrame(held_);
    // Checkpoints fall on multiples of CheckEvery recorded frames: with 240, on frames 240, 480
    // and so on.
    if (builder_.Frames() % setup_.CheckEvery == 0) {
      checks_.push_back({builder_.Frames(), GameCheckpoint(game_->Form())});
    }
  }
  return true;
}

bool GameRecorder::TickUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    // If the game ends early, the answer is whatever done() says about the final state.
    if (!Tick()) return done();
    if (done()) return true;
  }
  return false;
}

RecordedGame GameRecorder::Finish() {
  RecordedGame r;
  r.Seed = setup_.Seed;
  r.FrameRate = setup_.FrameRate;
  r.Runs = std::move(builder_.Runs());
  r.Checks = std::move(checks_);
  // An empty recording has no frame for the end results to refer to.
  if (r.Runs.empty()) throw std::logic_error("a recording needs at least one frame");
  // Events queued after the last frame are left out: no tick delivered them.
  FormDestroy(game_->Form());
  r.End = {r.TotalFrames(), GameEndResults(*game_)};
  // A checkpoint on the last frame would repeat the end record and is dropped: 480 frames with
  // CheckEvery 240 keep only the check at 240.
  if (!r.Checks.empty() && r.Checks.back().Frame == r.End.Frame) r.Checks.pop_back();
  return r;
}

ReplayResult ReplayRecordedGame(const RecordedGame& recording) {
  ReplayResult result;
  HeadlessGame game(GameOptions(recording.Seed, recording.FrameRate));
  game.Create();
  RecordingFeeder feeder(recording);
  size_t nextCheck = 0;
  const int64_t total = recording.TotalFrames();
  while (!feeder.Done()) {
    // The frame's events and held keys are in place before its tick; a game that ends at frame 100
    // of 120 reports 21 frames still to play, counting the one that did not run.
    const int64_t frame = feeder.FeedNext(game.Events(), *game.Platform().input);
    if (game.RunTicks(1) != 1) {
      result.Message = "frame " + std::to_string(frame) + ": the game ended with " +
                       std::to_string(total - frame + 1) + " recorded frames still to play";
      return result;
    }
    result.FramesRun = frame;
    // Checks are stored in frame order, so one index walks through them as the frames arrive.
    if (nextCheck < recording.Checks.size() && recording.Checks[nextCheck].Frame == frame) {
      const std::string diff =
          FieldDifferences(recording.Checks[nextCheck].Fields, GameCheckpoint(game.Form()));
      if (!diff.empty()) {
        result.Message = "frame " + std::to_string(frame) + ": " + diff;
        return result;
      }
      ++nextCheck;
    }
  }
  // The same shutdown as Finish, so the end results can be compared field by field.
  FormDestroy(game.Form());
  const std::string diff = FieldDifferences(recording.End.Fields, GameEndResults(game));
  if (!diff.empty()) {
    result.Message = "end (frame " + std::to_string(total) + "): " + diff;
    return result;
  }
  result.Passed = true;
  return result;
}

}  // namespace vontra
