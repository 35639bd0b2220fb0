#pragma once
// A screen of the game: the main menu, a sub-screen beside it or the race. Each is the four
// routines of a screen (open, frame, click, close) and its key handling, and owns the pictures
// it makes; the registry (frontend/screen_registry.h) finds the one of the current ScreenState.
#include <cstdint>

#include "core/named_states.h"
#include "platform/events.h"

namespace vontra {

class TMForm;

// How a screen is opened. Only the main menu reads them: whether it builds its sprites and
// starts its music again (`Rebuild`), and what follows its intro (`Mode` 3: the high scores).
struct ScreenOpening {
  bool Rebuild = true;
  int Mode = 0;
};

class Screen {
 public:
  virtual ~Screen() = default;

  // Makes its pictures and buttons, sets ScreenState and the button slots.
  virtual void Open(TMForm& form, const ScreenOpening& how) = 0;
  // One tick while it is the current screen and no question covers it.
  virtual void Frame(TMForm& form, int lagCount) = 0;
  // The selected button was clicked, or Enter (`fromKeyboard`) chose it.
  virtual void Click(TMForm& form, bool fromKeyboard) = 0;
  // Frees what Open made.
  virtual void Close(TMForm& form) = 0;
  // A typed character (Windows-1251; Enter, Escape and Backspace as 13, 27 and 8); `repeat`
  // when the keyboard's auto-repeat made it.
  virtual void KeyPress(TMForm& form, uint8_t key, bool repeat) = 0;
  // A press on the pad in use: A stands for Enter and B for Escape.
  virtual void PadPress(TMForm& form, PadButton button);
};

// The message windows as the shell meets them: one more such set of routines, keyed by
// WindowKind (frontend/message_window.h has the kinds).
class MessageWindows {
 public:
  virtual ~MessageWindows() = default;
  // Opens a window of that kind over the current screen, closing the open one first.
  virtual void Open(TMForm& form, WindowKinds kind) = 0;
  // One tick of the open window.
  virtual void Frame(TMForm& form, int lagCount) = 0;
  // The open window answers the selected button.
  virtual void Click(TMForm& form) = 0;
};

}  // namespace vontra
