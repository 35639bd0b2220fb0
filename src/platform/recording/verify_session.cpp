#include "platform/recording/verify_session.h"

#include <cinttypes>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <sstream>

#include "app/form_lifecycle.h"
#include "app/message_loop.h"
#include "app/mform.h"
#include "app/state_checksum.h"
#include "core/fnv_hash.h"
#include "platform/headless/headless_platform.h"
#include "platform/recording/data_hash.h"
#include "platform/recording/recording_file.h"
#include "platform/recording/replay_files.h"
#include "platform/recording/session_recorder.h"
#include "platform/recording/session_replay.h"

namespace vontra {

namespace {

// Turns of the message loop without a frame before the replay is given up: the game stopped
// ticking where the session went on.
constexpr int kTurnsWithoutFrame = 100000;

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

}  // namespace

Verdict VerifyRecording(const std::vector<uint8_t>& file, const VerifyOptions& options) {
  const std::string folder = DataFolderOf(options.DataFolder);
  auto data = std::make_unique<DataFolderFiles>(folder);
  for (const char* archive : kDataArchives) {
    if (!data->Exists(archive)) {
      throw VerifierDataError("cannot read " + data->NativePath(archive));
    }
  }
  SessionHeader ours{options.GameVersion, options.DataHash};
  if (ours.GameVersion.empty() || ours.DataHash.empty()) {
    const SessionHeader built = ThisGameHeader(*data);
    if (ours.GameVersion.empty()) ours.GameVersion = built.GameVersion;
    if (ours.DataHash.empty()) ours.DataHash = built.DataHash;
  }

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
  if (game.Version < kSessionRecordingVersion) {
    return Refuse("version", "a version-1 recording names no game version or data");
  }
  if (game.GameVersion != ours.GameVersion) {
    return Refuse("version", "made by game " + game.GameVersion + ", this is " + ours.GameVersion);
  }
  if (game.DataHash != ours.DataHash) {
    return Refuse("version", "made over data " + game.DataHash + ", this is " + ours.DataHash);
  }
  if (game.TotalFrames() > options.MaxFrames) {
    return Refuse("limit", std::to_string(game.TotalFrames()) + " frames, more than " +
                               std::to_string(options.MaxFrames));
  }

  Verdict v;
  HeadlessOptions platformOptions;
  platformOptions.FrameRate = 60;
  platformOptions.Seed = game.Seed;
  platformOptions.WorkDir = folder;  // never written: the replay's files take over
  HeadlessPlatform headless = MakeHeadlessPlatform(platformOptions);
  SessionReplay replay(game);
  replay.Install(headless.platform, {std::move(data), false, false});
  auto form = std::make_unique<TMForm>(headless.platform);
  try {
    FormCreate(*form);
  } catch (const std::exception& e) {
    throw VerifierDataError(std::string("cannot start the game: ") + e.what());
  }

  Table table = TableOf(*form);
  auto noteEntry = [&] {
    Table now = TableOf(*form);
    if (EnteredBetween(table, now, *form)) {
      v.Entered = true;
      v.Name = form->PlayerName;
      v.Score = form->Score;
    }
    table = std::move(now);
  };
  int64_t idle = 0;
  std::string limit;
  replay.OnFrame([&](int64_t frame, const InputStateSet& held, bool events) {
    noteEntry();
    if (frame == game.TotalFrames()) v.End = StateChecksum(*form);
    const bool inMenu = form->ScreenState != ScreenStates::kRace;
    idle = inMenu && !events && held == InputStateSet{} ? idle + 1 : 0;
    if (idle > options.MaxIdleMenuFrames && limit.empty()) {
      limit =
          "idled in a menu for more than " + std::to_string(options.MaxIdleMenuFrames) + " frames";
    }
  });

  int turnsWithoutFrame = 0;
  int64_t lastFrame = 0;
  bool stalled = false;
  while (limit.empty() && ProcessMessages(*form)) {
    if (replay.Frame() != lastFrame) {
      lastFrame = replay.Frame();
      turnsWithoutFrame = 0;
    } else if (++turnsWithoutFrame > kTurnsWithoutFrame) {
      stalled = true;
      break;
    }
  }
  noteEntry();
  v.Frames = replay.Frame();
  if (!limit.empty()) {
    Verdict refused = Refuse("limit", limit);
    refused.Frames = v.Frames;
    return refused;
  }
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
