// The program: the desktop's platform (SDL, POSIX files and shell, curl, libxmp) and the game.
//   vontra               plays, recording the session into Data/Save/Replays
//   vontra --watch FILE  plays a recording back in the window at its own speed; Escape ends it
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/archive_preload.h"
#include "app/program.h"
#include "platform/platform.h"
#include "platform/posix/posix_files.h"
#include "platform/recording/recording_file.h"
#include "platform/recording/replay_shelf.h"
#include "platform/recording/session_recorder.h"
#include "platform/recording/session_replay.h"
#include "platform/sdl/sdl_font_check.h"
#include "platform/sdl/sdl_platform.h"

namespace {

using namespace vontra;

constexpr const char* kReplayFolder = "Data\\Save\\Replays";

// A watched game opens nothing on the desktop (the launcher at its end, links).
class NoShell : public IShell {
 public:
  void Open(const std::string&) override {}
};

int Usage() {
  std::fprintf(stderr, "usage: vontra [--watch FILE]\n");
  return 2;
}

int Watch(Platform& platform, ArchivePreload& preload, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    std::fprintf(stderr, "Vontra: cannot read %s\n", path.c_str());
    return 1;
  }
  RecordedGame game;
  try {
    game = ReadRecordingFile(bytes);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Vontra: %s is not a recording the game can play: %s\n", path.c_str(),
                 e.what());
    return 1;
  }
  if (game.Version < kSessionRecordingVersion) {
    std::fprintf(stderr, "Vontra: %s is a test recording, not a recorded session\n", path.c_str());
    return 1;
  }
  const SessionHeader ours = ThisGameHeader(*platform.files);
  if (game.GameVersion != ours.GameVersion || game.DataHash != ours.DataHash) {
    std::fprintf(stderr,
                 "Vontra: %s was made by another version of the game (%s, data %s); it may play "
                 "differently\n",
                 path.c_str(), game.GameVersion.c_str(), game.DataHash.c_str());
  }
  SessionReplay replay(game);
  SessionReplay::Options options;
  options.Data = std::make_unique<PosixFiles>();
  options.Watching = true;
  options.Paced = true;
  replay.Install(platform, std::move(options));
  platform.shell = std::make_unique<NoShell>();
  return RunGame(platform, &preload);
}

}  // namespace

int main(int argc, char** argv) {
  std::string watch;
  if (argc == 3 && std::string(argv[1]) == "--watch") {
    watch = argv[2];
  } else if (argc != 1) {
    return Usage();
  }
  // The archives are read and decoded while SDL connects to the display and opens the window:
  // most of start-up is one or the other.
  ArchivePreload preload(std::make_shared<PosixFiles>());
  std::unique_ptr<Platform> platform;
  try {
    platform = MakeSdlPlatform();
  } catch (const std::exception& e) {
    // One line on stderr first: the message box waits for the player.
    std::string line = e.what();
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::fprintf(stderr, "Vontra: %s\n", line.c_str());
    ShowStartFailure(e.what());
    return 1;
  }
  if (!watch.empty()) return Watch(*platform, preload, watch);

  IFiles& files = *platform->files;
  SessionRecorder& recorder = RecordSession(*platform, [&files] { return ThisGameHeader(files); });
  const int code = RunGame(*platform, &preload);
  const std::vector<uint8_t> session = recorder.Snapshot();
  if (!session.empty()) {
    ShelveRecording(platform->files->NativePath(kReplayFolder), session, std::time(nullptr));
  }
  return code;
}
