/*
 * Turns raw input into game flags and calls. Each tick, UpdateInputFlags derives one-tick
 * "pressed" edges from the held states. Keys and pad buttons go to the current screen. Clicks go
 * to a window covering the screen when there is one, else to the screen.
 */
#include "app/input_dispatch.h"

#include "app/display_mode.h"
#include "app/mform.h"
#include "core/virtual_keys.h"

namespace vontra {

namespace {

// pressed is true only on the first call that sees the button down; held remembers the state for
// the next call. For example, down, down, up, down gives true, false, false, true.
void Edge(bool now, bool& pressed, bool& held) {
  pressed = now && !held;
  held = now;
}

}  // namespace

void UpdateInputFlags(TMForm& form) {
  const InputStateSet& s = form.InputStates;
  Edge(s.Pause, form.PausePressed, form.PauseHeld);
  Edge(s.Escape, form.EscapePressed, form.EscapeHeld);
  Edge(s.Yes, form.YesPressed, form.YesHeld);
  Edge(s.No, form.NoPressed, form.NoHeld);
}

void FormKeyDown(TMForm& form, int key, bool alt, bool repeat) {
  if (key == kVkControl) form.CtrlDown = true;
  // Held Alt+Enter switches the display once, not back and forth at the repeat rate.
  if (alt && key == kVkReturn && !repeat) {
    // FullScreen flips between 0 and 1, and the display is re-applied at once.
    form.FullScreen = form.FullScreen ? 0 : 1;
    ApplyDisplayMode(form);
  }
}

void FormKeyUp(TMForm& form, int key) {
  if (key == kVkControl) form.CtrlDown = false;
}

void FormKeyPress(TMForm& form, uint8_t key, bool repeat) {
  if (Screen* screen = CurrentScreen(form)) screen->KeyPress(form, key, repeat);
}

void FormPadPress(TMForm& form, PadButton button) {
  // Any pad press marks the pad as in use before the screen sees it.
  form.PadInUse = true;
  if (Screen* screen = CurrentScreen(form)) screen->PadPress(form, button);
}

void MDXDrawMouseMove(TMForm& form, int x, int y) {
  form.MouseX = x;
  form.MouseY = y;
  HoverSelection(form);
}

void MDXDrawClick(TMForm& form) {
  ButtonClick(form, false);
}

void ButtonClick(TMForm& form, bool fromKeyboard) {
  const bool yesOrNo =
      form.SelectedWidget == kQuestionYesSlot || form.SelectedWidget == kQuestionNoSlot;
  // The yes/no sound plays before dispatch, whichever window or screen then handles the click.
  if (yesOrNo) form.PlayRaceSound("B_Act");
  if (WindowCoversScreen(form.WindowKind)) {
    form.Screens.Windows().Click(form);
  } else if (Screen* screen = CurrentScreen(form)) {
    screen->Click(form, fromKeyboard);
  }
}

}  // namespace vontra
