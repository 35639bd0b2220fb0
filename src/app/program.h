#pragma once

namespace vontra {

struct Platform;
class ArchivePreload;

// The game over a given platform: create, loop, launcher, destroy. Returns the exit code. The
// archives come from `preload` when given (read while the platform started), else are read now.
int RunGame(Platform& platform, ArchivePreload* preload);
int RunGame(Platform& platform);

}  // namespace vontra
