#pragma once
// The main menu: six buttons sliding in from the right under two panels, a caption picture
// naming the selected button, and the hub from which every sub-screen opens.
#include <memory>

#include "core/named_states.h"
#include "frontend/screen.h"

namespace vontra {

class TMForm;
class TCaptionSprite;

// The menu's own part of a frame's intro: 1 panels sliding in, 3 buttons sliding in, 0 done.
inline constexpr int kIntroPanels = 1;
inline constexpr int kIntroButtons = 3;
inline constexpr int kIntroDone = 0;

class MainMenuScreen final : public Screen {
 public:
  MainMenuScreen();
  ~MainMenuScreen() override;

  // OpenMainMenu: `how.Rebuild` makes the sprites and starts the music again.
  void Open(TMForm& form, const ScreenOpening& how) override;
  void Frame(TMForm& form, int lagCount) override;
  void Click(TMForm& form, bool fromKeyboard) override;
  // Frees the buttons, the caption and the panels (a race is about to start).
  void Close(TMForm& form) override;
  void KeyPress(TMForm& form, uint8_t key, bool repeat) override;

  // What a menu button does once the menu is standing; `fromSubScreen` when a sub-screen was
  // open, where the web button leads to the home page instead of the link file.
  void ActOnButton(TMForm& form, int slot, bool fromSubScreen);

  TCaptionSprite* Caption() const { return caption_.get(); }
  TCaptionSprite* UpPanel() const { return upPanel_.get(); }
  TCaptionSprite* DownPanel() const { return downPanel_.get(); }

 private:
  void Build(TMForm& form);
  void StepIntro(TMForm& form);
  void ShowSelectionCaption(TMForm& form);

  std::unique_ptr<TCaptionSprite> caption_;
  std::unique_ptr<TCaptionSprite> upPanel_;
  std::unique_ptr<TCaptionSprite> downPanel_;
};

// The main menu of the game's screens (nullptr when a test put another screen in its place).
MainMenuScreen* TheMainMenu(TMForm& form);

// The menu button that opens `state` (0 when none does): a sub-screen's own button, lit
// while it is open and chosen by Escape to leave it.
int MenuSlotOf(ScreenStates state);

// A menu button clicked on a sub-screen: the sub-screen closes, the menu stands again and the
// button acts, unless it is the sub-screen's own.
void SwitchFromSubScreen(TMForm& form);

}  // namespace vontra
