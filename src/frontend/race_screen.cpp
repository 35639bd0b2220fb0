/*
 * Runs the race as a screen: opening starts it, each frame steps it and closing leaves it. Clicks
 * reach the message windows only for the window kinds that take them. Enter answers once per
 * press, and the name entry gets every key and pad press.
 */
#include "frontend/race_screen.h"

#include "app/input_dispatch.h"
#include "app/mform.h"
#include "app/race_setup.h"
#include "core/virtual_keys.h"
#include "frontend/front_end.h"
#include "frontend/high_score_table.h"
#include "frontend/message_window.h"
#include "frontend/name_picker.h"

namespace vontra {

void RaceScreen::Open(TMForm& form, const ScreenOpening&) {
  StartRace(form);
}

void RaceScreen::Frame(TMForm& form, int lagCount) {
  RaceFrame(form, lagCount);
}

void RaceScreen::Click(TMForm& form, bool) {
  if (WindowTakesClicks(form.WindowKind)) form.Screens.Windows().Click(form);
}

void RaceScreen::Close(TMForm& form) {
  LeaveRace(form);
}

void RaceScreen::KeyPress(TMForm& form, uint8_t key, bool repeat) {
  if (key == kCharEnter && !repeat) MDXDrawClick(form);
  // Answering may have closed the name entry.
  if (form.WindowKind == WindowKinds::kNameEntry) NameEntryKey(form, key);
}

// Outside the name entry, the default turns A into Enter and B into Escape.
void RaceScreen::PadPress(TMForm& form, PadButton button) {
  if (form.WindowKind == WindowKinds::kNameEntry) {
    NamePickerPress(form, button);
  } else {
    Screen::PadPress(form, button);
  }
}

}  // namespace vontra
