#include "platform/recording/verify_session.h"

#include <cinttypes>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "app/form_lifecycle.h"
#include "app/message_loop.h"
#include "app/mform.h"
#include "app/state_checksum.h"
#include "core/fnv_hash.h"
#include "platform/headless/headless_platform.h"
#include "platform/recording/data_hash.h"
#include "platform/recording/game_checkpoint.h"
#include "platform/recording/recording_file.h"
#include "platform/recording/replay_files.h"
#include "platform/recording/session_recorder.h"
#include "platform/recording/session_replay.h"

namespace vontra {

namespace {

// Turns of the message loop without a frame before the replay is given up: the game stopped
// ticking where the session went on.
constexpr int kTurnsWithoutFrame = 100000;

// Turns of the message loop a test game's frame may take, as the tests run one tick: enough for
// a timer that is off for a while.
constexpr int kTurnsPerTestTick = 1004;

// The rate the game's frame timer runs at. A test game names its own rate; any other than the
// game's would be a game played on a faster or slower clock.
constexpr int kGameFrameRate = 60;

using Table = std::vector<std::pair<std::string, int32_t>>;

Table TableOf(const TMForm& form) {
  Table t;
  for (int row = 1; row <= 10; ++row)
    t.emplace_back(form.HighScores[row].Name, form.HighScores[row].Score);
  return t;
}

// A change of the table that put the player's name and score in: an entry. (Clearing the
// table changes it too, but not with the player's row.)
bool EnteredBetween(const Table& before, const Table& after, const TMForm& form) {
  if (before == after) return false;
  const std::pair<std::string, int32_t> row{form.PlayerName, form.Score};
  size_t had = 0, has = 0;
  for (const auto& r : before) had += r == row;
  for (const auto& r : after) has += r == row;
  return has > had;
}

Verdict Refuse(const char* status, const std::string& reason) {
  Verdict v;
  v.Status = status;
  v.Reason = reason;
  return v;
}

// The data folder itself (holding Res and Music) or the game's folder holding Data.
std::string DataFolderOf(const std::string& given) {
  std::error_code ec;
  if (!std::filesystem::is_directory(std::filesystem::path(given) / "Res", ec) &&
      std::filesystem::is_directory(std::filesystem::path(given) / "Data" / "Res", ec)) {
    return (std::filesystem::path(given) / "Data").string();
  }
  return given;
}

std::unique_ptr<TMForm> StartGame(Platform& platform) {
  auto form = std::make_unique<TMForm>(platform);
  try {
    FormCreate(*form);
  } catch (const std::exception& e) {
    throw VerifierDataError(std::string("cannot start the game: ") + e.what());
  }
  return form;
}

// Watches the game frame by frame for what a verdict needs: the player's entry into the
// high-score table, and a menu left alone for too long.
class GameWatch {
 public:
  GameWatch(const TMForm& form, Verdict& verdict, int64_t maxIdleMenuFrames)
      : form_(form), verdict_(verdict), maxIdle_(maxIdleMenuFrames), table_(TableOf(form)) {}

  void NoteEntry() {
    Table now = TableOf(form_);
    if (EnteredBetween(table_, now, form_)) {
      verdict_.Entered = true;
      verdict_.Name = form_.PlayerName;
      verdict_.Score = form_.Score;
    }
    table_ = std::move(now);
  }
  // As a frame reads its input: whether window events came before it and what is held.
  void NoteFrame(const InputStateSet& held, bool events) {
    NoteEntry();
    const bool inMenu = form_.ScreenState != ScreenStates::kRace;
    idle_ = inMenu && !events && held == InputStateSet{} ? idle_ + 1 : 0;
    if (idle_ > maxIdle_ && limit_.empty()) {
      limit_ = "idled in a menu for more than " + std::to_string(maxIdle_) + " frames";
    }
  }
  const std::string& Limit() const { return limit_; }

 private:
  const TMForm& form_;
  Verdict& verdict_;
  int64_t maxIdle_;
  int64_t idle_ = 0;
  Table table_;
  std::string limit_;
};

Verdict Limited(const std::string& limit, int64_t frames) {
  Verdict refused = Refuse("limit", limit);
  refused.Frames = frames;
  return refused;
}

// A session: the recorded clock, save files and HTTP outcomes take the platform's place, and
// the state's checksum at the last frame must be the one the end line names.
Verdict VerifySession(const RecordedGame& game, std::unique_ptr<IFiles> data,
                      const std::string& folder, const VerifyOptions& options) {
  Verdict v;
  HeadlessOptions platformOptions;
  platformOptions.FrameRate = kGameFrameRate;
  platformOptions.Seed = game.Seed;
  platformOptions.WorkDir = folder;  // never written: the replay's files take over
  HeadlessPlatform headless = MakeHeadlessPlatform(platformOptions);
  SessionReplay replay(game);
  replay.Install(headless.platform, {std::move(data), false, false});
  auto form = StartGame(headless.platform);

  GameWatch watch(*form, v, options.MaxIdleMenuFrames);
  replay.OnFrame([&](int64_t frame, const InputStateSet& held, bool events) {
    watch.NoteFrame(held, events);
    if (frame == game.TotalFrames()) v.End = StateChecksum(*form);
  });

  int turnsWithoutFrame = 0;
  int64_t lastFrame = 0;
  bool stalled = false;
  while (watch.Limit().empty() && ProcessMessages(*form)) {
    if (replay.Frame() != lastFrame) {
      lastFrame = replay.Frame();
      turnsWithoutFrame = 0;
    } else if (++turnsWithoutFrame > kTurnsWithoutFrame) {
      stalled = true;
      break;
    }
  }
  watch.NoteEntry();
  v.Frames = replay.Frame();
  if (!watch.Limit().empty()) return Limited(watch.Limit(), v.Frames);
  const std::string* sum = game.EndField("sum");
  v.EndMatches = !stalled && !replay.Overrun() && v.Frames == game.TotalFrames() && sum &&
                 *sum == Hex16(v.End);
  if (!v.EndMatches) {
    v.Reason = stalled            ? "the game stopped asking for frames"
               : replay.Overrun() ? "the game asked for more than was recorded"
               : v.Frames != game.TotalFrames()
                   ? "the game ended after " + std::to_string(v.Frames) + " of " +
                         std::to_string(game.TotalFrames()) + " frames"
               : !sum ? "the end line names no checksum"
                      : "the replay reached another state";
  }
  FormDestroy(*form);
  return v;
}

// A test game (version 1): the headless display's fixed rate stands for the clock and the game
// starts on an empty save folder, as the tests play it; every word of the end line (the state,
// the last frame's pixels, the save files) must come out the same.
Verdict VerifyTestGame(const RecordedGame& game, std::unique_ptr<IFiles> data,
                       const std::string& folder, const VerifyOptions& options) {
  Verdict v;
  HeadlessOptions platformOptions;
  platformOptions.FrameRate = game.FrameRate;
  platformOptions.Seed = game.Seed;
  platformOptions.WorkDir = folder;  // never written: the save folder is in memory
  HeadlessPlatform headless = MakeHeadlessPlatform(platformOptions);
  auto files = std::make_unique<ReplayFiles>(std::move(data), std::vector<RecordedSaveFile>{});
  const ReplayFiles& saves = *files;
  const std::unique_ptr<IFiles> replaced = std::move(headless.platform.files);
  headless.platform.files = std::move(files);
  headless.files = nullptr;
  headless.platform.recording.reset();
  auto form = StartGame(headless.platform);

  GameWatch watch(*form, v, options.MaxIdleMenuFrames);
  RecordingFeeder feeder(game);
  std::string ended;
  while (ended.empty() && watch.Limit().empty() && !feeder.Done()) {
    const int64_t frame = feeder.FeedNext(*headless.events, *headless.input);
    watch.NoteFrame(headless.input->States(), headless.events->Pending() != 0);
    const int before = headless.input->ReadCount();
    for (int turns = 0; turns < kTurnsPerTestTick && headless.input->ReadCount() == before;
         ++turns) {
      if (!ProcessMessages(*form)) break;
    }
    if (headless.input->ReadCount() == before) {
      ended = "the game ended after " + std::to_string(frame - 1) + " of " +
              std::to_string(game.TotalFrames()) + " frames";
    } else {
      v.Frames = frame;
    }
  }
  watch.NoteEntry();
  if (!watch.Limit().empty()) return Limited(watch.Limit(), v.Frames);
  FormDestroy(*form);

  ResultFields reached = GameCheckpoint(*form);
  reached.emplace_back("frame", FrameChecksum(headless.display->Frame()));
  std::map<std::string, std::vector<uint8_t>> byName;
  for (const auto& [path, bytes] : saves.Saves()) {
    const std::string name = path.substr(path.rfind('\\') + 1);
    if (path.find('\\', std::string("Data\\Save\\").size()) == std::string::npos)
      byName[name] = bytes;
  }
  reached.emplace_back("saves", SaveFilesChecksum(byName));
  Fnv1a end;
  for (const auto& [key, value] : reached) {
    end.Bytes(key.c_str(), key.size() + 1);
    end.Bytes(value.c_str(), value.size() + 1);
  }
  v.End = end.Value();
  const std::string differences = FieldDifferences(game.End.Fields, reached);
  v.EndMatches = ended.empty() && differences.empty();
  if (!v.EndMatches) v.Reason = !ended.empty() ? ended : "the replay reached " + differences;
  return v;
}

std::unique_ptr<IFiles> WithArchives(std::unique_ptr<IFiles> data) {
  for (const char* archive : kDataArchives) {
    if (!data->Exists(archive)) {
      throw VerifierDataError("cannot read " + data->NativePath(archive));
    }
  }
  return data;
}

}  // namespace

std::unique_ptr<IFiles> HoldVerifierData(const VerifyOptions& options) {
  return WithArchives(std::make_unique<HeldDataFiles>(DataFolderOf(options.DataFolder)));
}

Verdict VerifyRecording(const std::vector<uint8_t>& file, const VerifyOptions& options) {
  // Read from the disk as the replay asks: a malformed file costs no data read.
  return VerifyRecording(
      file, WithArchives(std::make_unique<DataFolderFiles>(DataFolderOf(options.DataFolder))),
      options);
}

Verdict VerifyRecording(const std::vector<uint8_t>& file, std::unique_ptr<IFiles> data,
                        const VerifyOptions& options) {
  const std::string folder = DataFolderOf(options.DataFolder);

  RecordedGame game;
  try {
    game = ReadRecordingFile(file);
  } catch (const RecordingVersionError& e) {
    return Refuse("version", e.what());
  } catch (const RecordingLimitError& e) {
    return Refuse("limit", e.what());
  } catch (const RecordingError& e) {
    return Refuse("malformed", e.what());
  }
  if (game.Version >= kSessionRecordingVersion) {
    SessionHeader ours{options.GameVersion, options.DataHash};
    if (ours.GameVersion.empty() || ours.DataHash.empty()) {
      const SessionHeader built = ThisGameHeader(*data);
      if (ours.GameVersion.empty()) ours.GameVersion = built.GameVersion;
      if (ours.DataHash.empty()) ours.DataHash = built.DataHash;
    }
    if (game.GameVersion != ours.GameVersion) {
      return Refuse("version",
                    "made by game " + game.GameVersion + ", this is " + ours.GameVersion);
    }
    if (game.DataHash != ours.DataHash) {
      return Refuse("version", "made over data " + game.DataHash + ", this is " + ours.DataHash);
    }
  }
  if (game.TotalFrames() > options.MaxFrames) {
    return Refuse("limit", std::to_string(game.TotalFrames()) + " frames, more than " +
                               std::to_string(options.MaxFrames));
  }
  if (game.Version < kSessionRecordingVersion && game.FrameRate != kGameFrameRate) {
    return Refuse("limit", "a test game at " + std::to_string(game.FrameRate) +
                               " frames per second; the game runs at " +
                               std::to_string(kGameFrameRate));
  }
  return game.Version >= kSessionRecordingVersion
             ? VerifySession(game, std::move(data), folder, options)
             : VerifyTestGame(game, std::move(data), folder, options);
}

std::string VerdictText(const Verdict& v) {
  std::ostringstream out;
  out << "status=" << v.Status << '\n';
  if (v.Status != "ok") {
    std::string reason = v.Reason;
    for (char& c : reason) {
      if (c == '\n' || c == '\r') c = ' ';
    }
    out << "reason=" << reason << '\n';
  }
  out << "entered=" << (v.Entered ? 1 : 0) << '\n';
  if (v.Entered) {
    out << "name=";
    static const char kHex[] = "0123456789abcdef";
    for (unsigned char c : v.Name) out << kHex[c >> 4] << kHex[c & 15];
    out << '\n' << "score=" << v.Score << '\n';
  }
  out << "frames=" << v.Frames << '\n';
  out << "end=" << Hex16(v.End) << '\n';
  out << "end_matches=" << (v.EndMatches ? 1 : 0) << '\n';
  return out.str();
}

}  // namespace vontra
