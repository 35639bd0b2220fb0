#pragma once
// The screens by ScreenStates: the one place that knows which class answers which state.
#include <map>
#include <memory>

#include "core/named_states.h"
#include "frontend/screen.h"

namespace vontra {

class ScreenRegistry {
 public:
  // The game's own screens.
  ScreenRegistry();
  ~ScreenRegistry();
  ScreenRegistry(const ScreenRegistry&) = delete;
  ScreenRegistry& operator=(const ScreenRegistry&) = delete;

  // The screen of that state; nullptr for a state without one (kCreating).
  Screen* Find(ScreenStates state) const;
  // Puts another screen in a state's place (a test watching the dispatch) and returns the one
  // it replaces.
  std::unique_ptr<Screen> Replace(ScreenStates state, std::unique_ptr<Screen> screen);

  MessageWindows& Windows() const { return *windows_; }
  std::unique_ptr<MessageWindows> ReplaceWindows(std::unique_ptr<MessageWindows> windows);

 private:
  std::map<ScreenStates, std::unique_ptr<Screen>> screens_;
  std::unique_ptr<MessageWindows> windows_;
};

// The screen of the current ScreenState (nullptr while there is none).
Screen* CurrentScreen(TMForm& form);
// Opens the screen of `state`.
void OpenScreen(TMForm& form, ScreenStates state, const ScreenOpening& how = {});

}  // namespace vontra
