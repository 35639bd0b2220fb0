#include "support/session_play.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "app/mform.h"
#include "app/state_checksum.h"
#include "core/front_end_state.h"
#include "platform/http_client.h"
#include "persistence/save_files.h"
#include "platform/recording/replay_files.h"
#include "platform/recording/session_recorder.h"
#include "support/autopilot.h"
#include "support/headless_game.h"

namespace vontra {

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// The game's sending of a result: the GET, then the session so far as the body of a POST.
class UploadingHttp : public IHttpClient {
 public:
  UploadingHttp(std::unique_ptr<IHttpClient> inner, IGameRecordingSource& recording,
                std::vector<uint8_t>& sent)
      : inner_(std::move(inner)), recording_(recording), sent_(sent) {}
  bool Get(const std::string& url, const std::vector<std::string>& headers) override {
    const bool answered = inner_->Get(url, headers);
    sent_ = recording_.Snapshot();
    inner_->Post(url, headers, sent_);
    return answered;
  }

 private:
  std::unique_ptr<IHttpClient> inner_;
  IGameRecordingSource& recording_;
  std::vector<uint8_t>& sent_;
};

}  // namespace

std::string TestDataFolder() {
  return VONTRA_TEST_DATA_DIR;
}

PlayedSession PlayRecordedSession(const SessionPlay& play) {
  SessionRecorder* recorder = nullptr;
  HeadlessGame::Options options;
  options.Platform.Seed = play.Seed;
  options.Platform.FrameRate = 60;
  PlayedSession played;
  options.Wrap = [&](Platform& platform) {
    recorder = &RecordSession(platform, [] {
      DataFolderFiles data(TestDataFolder());
      return ThisGameHeader(data);
    });
    platform.http =
        std::make_unique<UploadingHttp>(std::move(platform.http), *recorder, played.Uploaded);
  };
  HeadlessGame game(options);
  // A table the autopilot's first points enter.
  FrontEndState table;
  for (int row = 1; row <= 10; ++row) table.HighScores[row] = {"Low", play.TableScore, 0, 0};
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
  auto drive = [&](const std::function<bool()>& done, int maxFrames, const char* what) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      pilot.Step(form, hands);
      if (game.RunTicks(1) != 1) break;
    }
    if (!done()) throw std::runtime_error(std::string("the autopilot never got to ") + what);
  };
  drive([&] { return form.ScreenState == ScreenStates::kRace && form.Score > play.TableScore; },
        20000, "a score for the table");
  pilot.Finish();
  drive([&] { return form.WindowKind == WindowKinds::kNameEntry; }, 20000, "the name entry");
  played.Score = form.Score;
  drive([&] { return form.ScreenState == ScreenStates::kHighScores; }, 6000,
        "the high-score screen");
  game.ReleaseAll();
  game.RunTicks(30);
  played.Name = play.Name;
  played.Frames = recorder->Log().Frames();
  played.File = recorder->Snapshot();
  recorder->WatchState({});
  if (played.Uploaded.empty()) throw std::runtime_error("the result was never sent");
  return played;
}

}  // namespace vontra
