// The program: the desktop's platform (SDL, POSIX files and shell, curl, libxmp) and the game.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "app/archive_preload.h"
#include "app/program.h"
#include "platform/platform.h"
#include "platform/posix/posix_files.h"
#include "platform/sdl/sdl_font_check.h"
#include "platform/sdl/sdl_platform.h"

int main() {
  using namespace vontra;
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
  return RunGame(*platform, &preload);
}
