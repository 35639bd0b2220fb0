/*
 * Builds the table that maps each ScreenStates value to the screen object answering it, plus the
 * single message-window dispatcher, and offers lookup and replacement for both. The free functions
 * find and open screens through the form's registry and do nothing for a state without a screen.
 * The default pad mapping that screens inherit is defined here too.
 */
#include "frontend/screen_registry.h"

#include "app/mform.h"
#include "core/virtual_keys.h"
#include "frontend/car_choice.h"
#include "frontend/help_screen.h"
#include "frontend/high_score_screen.h"
#include "frontend/main_menu.h"
#include "frontend/options_screen.h"
#include "frontend/race_screen.h"

namespace vontra {

// A and B become an unrepeated Enter and Escape, so a screen that overrides only KeyPress handles
// the pad as well.
void Screen::PadPress(TMForm& form, PadButton button) {
  if (button == PadButton::A) KeyPress(form, kCharEnter, false);
  if (button == PadButton::B) KeyPress(form, kCharEscape, false);
}

namespace {

class GameWindows final : public MessageWindows {
 public:
  void Open(TMForm& form, WindowKinds kind) override { OpenMessageWindow(form, kind); }
  void Frame(TMForm& form, int lagCount) override { MessageWindowFrame(form, lagCount); }
  void Click(TMForm& form) override { MessageWindowClick(form); }
};

}  // namespace

ScreenRegistry::ScreenRegistry() {
  screens_[ScreenStates::kMainMenu] = std::make_unique<MainMenuScreen>();
  screens_[ScreenStates::kRace] = std::make_unique<RaceScreen>();
  screens_[ScreenStates::kOptions] = std::make_unique<OptionsScreen>();
  screens_[ScreenStates::kHighScores] = std::make_unique<HighScoreScreen>();
  screens_[ScreenStates::kHelp] = std::make_unique<HelpScreen>();
  screens_[ScreenStates::kCarChoice] = std::make_unique<CarChoiceScreen>();
  windows_ = std::make_unique<GameWindows>();
}

ScreenRegistry::~ScreenRegistry() = default;

Screen* ScreenRegistry::Find(ScreenStates state) const {
  const auto it = screens_.find(state);
  return it == screens_.end() ? nullptr : it->second.get();
}

std::unique_ptr<Screen> ScreenRegistry::Replace(ScreenStates state,
                                                std::unique_ptr<Screen> screen) {
  // The returned pointer is null when the state had no screen; operator[] adds the entry in that
  // case.
  std::unique_ptr<Screen> old = std::move(screens_[state]);
  screens_[state] = std::move(screen);
  return old;
}

std::unique_ptr<MessageWindows> ScreenRegistry::ReplaceWindows(
    std::unique_ptr<MessageWindows> windows) {
  // After the swap, the argument holds the previous dispatcher, which goes back to the caller.
  std::swap(windows, windows_);
  return windows;
}

Screen* CurrentScreen(TMForm& form) {
  return form.Screens.Find(form.ScreenState);
}

void OpenScreen(TMForm& form, ScreenStates state, const ScreenOpening& how) {
  // A state without a screen, such as kCreating, opens nothing.
  if (Screen* screen = form.Screens.Find(state)) screen->Open(form, how);
}

void OpenMainMenu(TMForm& form, bool rebuild, int openArg) {
  OpenScreen(form, ScreenStates::kMainMenu, {.Rebuild = rebuild, .Mode = openArg});
}

}  // namespace vontra
