/*
 * Gives the screens beside the main menu their shared key handling and opening steps: the slot
 * layout is written into the form, the menu's caption is hidden and the frame timer starts.
 */
#include "frontend/sub_screen.h"

#include "app/input_dispatch.h"
#include "app/mform.h"
#include "core/virtual_keys.h"
#include "frontend/front_end.h"
#include "frontend/main_menu.h"
#include "frontend/menu_button.h"
#include "frontend/screen_registry.h"

namespace vontra {

void SubScreen::KeyPress(TMForm& form, uint8_t key, bool repeat) {
  if (repeat || (key != kCharEnter && key != kCharEscape && key != kCharBackspace)) return;
  // Escape selects the screen's own menu button before clicking, so it acts like choosing that
  // button again.
  if (key == kCharEscape) form.SelectedWidget = MenuSlotOf(form.ScreenState);
  ButtonClick(form, true);
}

void SubScreen::Enter(TMForm& form, ScreenStates state, const Slots& slots) {
  form.ScreenState = state;
  form.SilentFirstHighlight = false;
  form.ButtonCount = slots.Count;
  form.SelectedWidget = slots.Selected;
  form.FirstSelectable = slots.First;
  form.LastSelectable = slots.Last;
  // The caption names menu buttons; a sub-screen stands where it was.
  if (MainMenuScreen* menu = TheMainMenu(form); menu && menu->Caption())
    menu->Caption()->Visible = false;
  EnableFrameTimer(form, true);
}

void SubScreen::LightOwnMenuButton(TMForm& form) {
  const int own = MenuSlotOf(form.ScreenState);
  // Slot 0 means the state has no menu button of its own.
  if (own != 0 && form.WidgetSlots[own]) form.WidgetSlots[own]->Activate();
}

}  // namespace vontra
