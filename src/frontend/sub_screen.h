#pragma once
// What the screens beside the main menu share: they open over the standing menu, light the
// menu button that opened them, and leave with Escape through that button.
#include "frontend/screen.h"

namespace vontra {

class SubScreen : public Screen {
 public:
  // Enter clicks the selected button and Escape the screen's own menu button; Backspace
  // clicks too. A key's auto-repeat does nothing.
  void KeyPress(TMForm& form, uint8_t key, bool repeat) override;

 protected:
  struct Slots {
    int Count;     // ButtonCount: the menu's buttons and the screen's own
    int Selected;  // selected on opening
    int First;     // the screen's own buttons, which the arrows step through
    int Last;
  };
  // The start of every Open: the state, the slots, the menu's caption hidden, the timer on.
  static void Enter(TMForm& form, ScreenStates state, const Slots& slots);
  // Lights the menu button of the open screen.
  static void LightOwnMenuButton(TMForm& form);
};

}  // namespace vontra
