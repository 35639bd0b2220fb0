/*
 * Shows the four car buttons beside the main menu and turns a click on one of them into the start
 * of a race. Open makes the car slots the selectable range and builds one picture button per car,
 * named MenuCar1 to MenuCar4 with the _A and _I looks; Close frees them. Click hands any selection
 * outside the car slots to the main menu, or else records the chosen car's number and opens the
 * race screen.
 */
#include "frontend/car_choice.h"

#include <string>

#include "app/mform.h"
#include "frontend/front_end.h"
#include "frontend/main_menu.h"
#include "frontend/menu_button.h"
#include "frontend/screen_parts.h"
#include "frontend/screen_registry.h"
#include "frontend/widget_slots.h"

namespace vontra {
namespace {

constexpr int kCars = 4;
// Left edge x of each car's button, car 1 first; all four share the row kCarY.
constexpr int kCarX[kCars] = {40, 164, 288, 413};
constexpr int kCarY = 230;
// Car n sits in slot kFirstCarSlot + n - 1.
constexpr int kFirstCarSlot = kScreenFirstSlot;
constexpr int kLastCarSlot = kFirstCarSlot + kCars - 1;

}  // namespace

CarChoiceScreen::CarChoiceScreen() = default;
CarChoiceScreen::~CarChoiceScreen() = default;

void CarChoiceScreen::Open(TMForm& form, const ScreenOpening&) {
  // Selection starts on car 1; Count is the last car's slot number, not the number of cars.
  Enter(form, ScreenStates::kCarChoice,
        {.Count = kLastCarSlot,
         .Selected = kFirstCarSlot,
         .First = kFirstCarSlot,
         .Last = kLastCarSlot});
  background_ = NewCaption(form, "SgB", 31, 115, 2);
  for (int car = 1; car <= kCars; ++car) {
    const std::string name = "MenuCar" + std::to_string(car);
    form.WidgetSlots[kFirstCarSlot + car - 1] =
        std::make_unique<TMenuButton>(form, name + "_A", name + "_I", 0, 0, kCarX[car - 1], kCarY);
  }
}

void CarChoiceScreen::Close(TMForm& form) {
  background_.reset();
  for (int slot = kFirstCarSlot; slot <= kLastCarSlot; ++slot) FreeSlot(form, slot);
  EnableFrameTimer(form, false);
}

void CarChoiceScreen::Frame(TMForm& form, int lagCount) {
  NavigateHorizontal(form, true);
  HighlightButtons(form);
  LightOwnMenuButton(form);
  RenderScene(form, lagCount, true);
  PresentFrame(form);
}

void CarChoiceScreen::Click(TMForm& form, bool) {
  const int slot = form.SelectedWidget;
  // Any other selection goes to SwitchFromSubScreen, which acts on it only when it is a main-menu
  // slot.
  if (slot < kFirstCarSlot || slot > kLastCarSlot) {
    SwitchFromSubScreen(form);
    return;
  }
  // This screen closes, then the menu is reopened without a rebuild and closed, so neither one's
  // buttons stay on the stage under the race.
  Close(form);
  OpenMainMenu(form, false, 0);
  if (Screen* menu = form.Screens.Find(ScreenStates::kMainMenu)) menu->Close(form);
  // The menu's Open turns the frame timer on, so it is turned off again before the race opens.
  EnableFrameTimer(form, false);
  // Slot to car number: slot kFirstCarSlot + 2 gives car 3.
  form.CarChoice = slot - kFirstCarSlot + 1;
  OpenScreen(form, ScreenStates::kRace);
}

}  // namespace vontra
