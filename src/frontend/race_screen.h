#pragma once
// The race as a screen: the race frame, clicks for its question windows and typing for its
// name entry. The race's sprites belong to the race state and the HUD (app/race_setup.cpp).
#include "frontend/screen.h"
#include "platform/events.h"

namespace vontra {

class RaceScreen final : public Screen {
 public:
  // StartRace for the chosen car.
  void Open(TMForm& form, const ScreenOpening& how) override;
  void Frame(TMForm& form, int lagCount) override;
  // Only the open question or name entry takes a click.
  void Click(TMForm& form, bool fromKeyboard) override;
  // LeaveRace.
  void Close(TMForm& form) override;
  // Enter answers the open window; the name entry takes every character, repeats too.
  void KeyPress(TMForm& form, uint8_t key, bool repeat) override;
  // In the name entry the pad types with the picker.
  void PadPress(TMForm& form, PadButton button) override;
};

}  // namespace vontra
