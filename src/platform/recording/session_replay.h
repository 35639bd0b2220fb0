#pragma once
// Plays a version-2 recording back into a platform: the recording's events, held states, clock
// readings, HTTP outcomes and save files take the place of the platform's own, and the game
// runs its own message loop over them. When every frame has been read and what came after the
// last has been delivered, the events end the game with a quit.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/platform.h"
#include "platform/recording/recorded_game.h"

namespace vontra {

class ReplayFiles;

class SessionReplay {
 public:
  // The recording must outlive the replay and the platform it is installed in.
  explicit SessionReplay(const RecordedGame& game);

  struct Options {
    // Answers paths outside the save folder (the game's data); null: none.
    std::unique_ptr<IFiles> Data;
    // For watching: the platform's own events are read only for Escape or a close, which end
    // the replay. Otherwise they are not read at all.
    bool Watching = false;
    // For watching: each recorded clock reading waits on the platform's own clock until as
    // much time has passed since the first one as had in the recording.
    bool Paced = false;
  };
  // Replaces the platform's events, input, clock, HTTP client and files, and empties its
  // recording source; each replacement owns what it replaced (the display may hold the old
  // clock). Call before the game is made over the platform.
  void Install(Platform& platform, Options options);

  struct Cursor;
  // Frames whose input the game has read, counting from 1.
  int64_t Frame() const;
  int64_t TotalFrames() const;
  // Every frame read and the tail delivered: the next poll quits.
  bool Finished() const;
  // Ended early by Escape or a close of the watching window.
  bool Stopped() const;
  // The game asked for a frame, a clock reading or an HTTP outcome past the recorded ones,
  // so it went another way.
  bool Overrun() const;
  // Called as frame k reads its input, before the held states go back; `events` says whether
  // window events came before it.
  void OnFrame(std::function<void(int64_t frame, const InputStateSet& held, bool events)> f);
  // The save folder as the replay left it (once installed).
  const ReplayFiles* Files() const;

 private:
  std::shared_ptr<Cursor> cursor_;
};

}  // namespace vontra
