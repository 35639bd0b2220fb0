#include "app/program.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "app/archive_preload.h"
#include "app/form_lifecycle.h"
#include "app/message_loop.h"
#include "app/mform.h"
#include "app/state_checksum.h"

namespace vontra {

int RunGame(Platform& platform, ArchivePreload* preload) {
  platform.window->SetCaption("Vontra");
  auto form = std::make_unique<TMForm>(platform);
  try {
    if (preload) {
      FormCreate(*form, preload->Take());
    } else {
      FormCreate(*form);
    }
  } catch (const std::exception& e) {
    // Start-up failed (a missing or broken archive): nothing was loaded, so nothing is saved
    // over the player's files.
    std::fprintf(stderr, "Vontra: %s\n", e.what());
    return 1;
  }
  // A recording proves where it ended by the state's checksum.
  if (platform.recording) {
    platform.recording->WatchState([&f = *form] { return StateChecksum(f); });
  }
  // From here on a lost display saves what the player has; the handler goes before the form.
  platform.window->SetDisplayLostHandler(
      [&f = *form](const std::string& what) { return DisplayLost(f, what); });
  RunMessageLoop(*form);
  StartLauncher(*form);
  FormDestroy(*form);
  platform.window->SetDisplayLostHandler(nullptr);
  if (platform.recording) platform.recording->WatchState({});
  return 0;
}

int RunGame(Platform& platform) {
  return RunGame(platform, nullptr);
}

}  // namespace vontra
