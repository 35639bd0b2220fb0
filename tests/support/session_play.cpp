/*
 * Plays one recorded session on a headless game whose platform is wrapped by a session recorder.
 * It runs over a high-score table and an options file written before the game starts. The
 * autopilot drives the game until its score beats the table, the name entry opens and the
 * high-score screen follows. The recorder watches a checksum of the form's state while the game
 * plays. The result holds the recording's snapshot, its frame count, the score and name, and the
 * body of the single HTTP POST the game made.
 */
#include "support/session_play.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "app/mform.h"
#include "app/state_checksum.h"
#include "core/front_end_state.h"
#include "persistence/save_files.h"
#include "platform/recording/replay_files.h"
#include "platform/recording/session_recorder.h"
#include "support/autopilot.h"
#include "support/headless_game.h"

namespace vontra {

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  // Missing parent folders are created first so the write can open the file.
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

std::string TestDataFolder() {
  // The folder comes from a macro set by the build.
  return VONTRA_TEST_DATA_DIR;
}

PlayedSession PlayRecordedSession(const SessionPlay& play) {
  SessionRecorder* recorder = nullptr;
  HeadlessGame::Options options;
  options.Platform.Seed = play.Seed;
  options.Platform.FrameRate = 60;
  PlayedSession played;
  // The recorder pointer is set inside this callback. It is dereferenced after Create, so the
  // callback must have run by then. Its header is built from the test data folder.
  options.Wrap = [&](Platform& platform) {
    recorder = &RecordSession(platform, [] {
      DataFolderFiles data(TestDataFolder());
      return ThisGameHeader(data);
    });
  };
  HeadlessGame game(options);
  // A table the autopilot's first points enter.
  FrontEndState table;
  // Rows 1 to 10 all get TableScore, so any score above it enters the table. This loop leaves row
  // 0 unset.
  for (int row = 1; row <= 10; ++row) table.HighScores[row] = {"Low", play.TableScore, 0, 0};
  // Both save files are written before Create, which is where the game starts.
  const fs::path save = fs::path(game.WorkDir()) / "Data" / "Save";
  WriteFile(save / "hs", EncodeHighScores(table));
  WriteFile(save / "options", EncodeOptions(OptionsOf(table, 0)));

  game.Create();
  TMForm& form = game.Form();
  recorder->WatchState([&form] { return StateChecksum(form); });

  AutopilotSettings settings;
  settings.Seed = play.Seed;
  settings.Name = play.Name;
  settings.SendResult = true;
  Autopilot pilot(settings);
  const AutopilotHands hands{[&](const PlatformEvent& e) { game.Events().Push(e); },
                             [&](const InputStateSet& held) { game.Hold(held); }};
  // Each frame steps the autopilot and then advances one tick. It stops early if RunTicks ran no
  // tick, and throws if done still fails after the loop.
  auto drive = [&](const std::function<bool()>& done, int maxFrames, const char* what) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      pilot.Step(form, hands);
      if (game.RunTicks(1) != 1) break;
    }
    if (!done()) throw std::runtime_error(std::string("the autopilot never got to ") + what);
  };
  // A race score above TableScore beats every row of the table.
  drive([&] { return form.ScreenState == ScreenStates::kRace && form.Score > play.TableScore; },
        20000, "a score for the table");
  pilot.Finish();
  drive([&] { return form.WindowKind == WindowKinds::kNameEntry; }, 20000, "the name entry");
  // Read while the name entry is open; this is the score that enters the table.
  played.Score = form.Score;
  drive([&] { return form.ScreenState == ScreenStates::kHighScores; }, 6000,
        "the high-score screen");
  // Held inputs are released and 30 ticks pass before the frame count and the snapshot are taken.
  game.ReleaseAll();
  game.RunTicks(30);
  played.Name = play.Name;
  played.Frames = recorder->Log().Frames();
  played.File = recorder->Snapshot();
  // Stops the watch so the checksum lambda, which holds form by reference, is not called after
  // this point.
  recorder->WatchState({});
  // What the game sent after the result's GET.
  const auto& posts = game.Platform().http->Posts();
  // Exactly one POST is expected; its body is what the game uploaded.
  if (posts.size() != 1) throw std::runtime_error("the session was not sent once");
  played.Uploaded = posts[0].Body;
  return played;
}

}  // namespace vontra
