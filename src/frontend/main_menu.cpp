/*
 * Builds and runs the main menu: the column of buttons that kMenu describes, the panels and
 * buttons that slide in after a rebuild, and the caption naming the selected button. Open sets the
 * selectable range and, when rebuilding, restarts the music and the intro; Frame steps the intro
 * and takes input only once MenuIntroPhase is kIntroDone. Each button either opens its sub-screen
 * through OpenScreen or calls its Act function. Sub-screens are drawn beside the menu, and
 * SwitchFromSubScreen lets their clicks on a menu slot close them, reopen the menu and act on that
 * slot.
 */
#include "frontend/main_menu.h"

#include <iterator>

#include "app/input_dispatch.h"
#include "app/mform.h"
#include "audio/music.h"
#include "audio/sound_effects.h"
#include "core/virtual_keys.h"
#include "frontend/front_end.h"
#include "frontend/menu_button.h"
#include "frontend/message_window.h"
#include "frontend/screen_parts.h"
#include "frontend/screen_registry.h"
#include "frontend/widget_slots.h"
#include "online/web_links.h"

namespace vontra {
namespace {

void OpenGamesLink(TMForm& form, bool fromSubScreen) {
  // A click that comes from a sub-screen opens the home page; a click from the menu itself opens
  // the other link.
  OpenLink(form, fromSubScreen ? WebHomePage() : "moregames.url");
}

void AskToQuit(TMForm& form, bool) {
  OpenMessageWindow(form, WindowKinds::kQuitQuestion);
}

// One button of the menu, top to bottom in slots 1, 2 ...: its looks, the caption naming it,
// and either the sub-screen it opens or what it does.
struct MenuEntry {
  const char* Active;
  const char* Inactive;
  int Pattern;
  int Y;
  const char* Caption;
  ScreenStates Opens;  // kCreating: the button acts through `Act`
  void (*Act)(TMForm& form, bool fromSubScreen);
};

constexpr MenuEntry kMenu[] = {
    {"MM_1_A", "MM_1_I", 0, 115, "StartC", ScreenStates::kCarChoice, nullptr},
    {"MM_2_A", "MM_2_I", 1, 176, "OptionsC", ScreenStates::kOptions, nullptr},
    {"MM_3_A", "MM_3_I", 2, 237, "HSC", ScreenStates::kHighScores, nullptr},
    {"MM_4_A", "MM_4_I", 3, 300, "HelpC", ScreenStates::kHelp, nullptr},
    {"MM_5_A", "MM_5_I", 4, 362, "VisitWWWC", ScreenStates::kCreating, OpenGamesLink},
    {"MM_6_A", "MM_6_I", 0, 410, "ExitC", ScreenStates::kCreating, AskToQuit},
};
static_assert(std::size(kMenu) == kMenuButtonCount, "one slot per menu button");

constexpr int kLastMenuSlot = kMenuButtonCount;
// Coming back from a race that entered the table, the menu opens the high scores.
constexpr int kModeHighScores = 3;

// Slot kFirstSlot maps to kMenu[0]; any slot outside the menu gives nullptr, which callers use to
// tell menu slots from a sub-screen's slots.
const MenuEntry* EntryOf(int slot) {
  return slot >= kFirstSlot && slot <= kLastMenuSlot ? &kMenu[slot - kFirstSlot] : nullptr;
}

constexpr double kButtonsStartX = 800;
constexpr double kButtonsStopX = 546;
constexpr double kUpPanelStep = 1.75;
constexpr double kDownPanelStep = 7.0 / 6.0;

}  // namespace

MainMenuScreen::MainMenuScreen() = default;
MainMenuScreen::~MainMenuScreen() = default;

void MainMenuScreen::Build(TMForm& form) {
  // A rebuild never leaves an older menu behind.
  for (int slot = kFirstSlot; slot <= kLastMenuSlot; ++slot) FreeSlot(form, slot);
  caption_.reset();
  upPanel_.reset();
  downPanel_.reset();
  SetBackdrop(form, "MMBackground");
  caption_ = NewCaption(form, "NullCaption", 31, 190, 3);
  upPanel_ = NewCaption(form, "UpPanel", 0, 0, 3);
  // The top panel starts just above the screen, and the bottom one starts at y 600 against the
  // right edge; StepIntro slides both in.
  upPanel_->Y = -upPanel_->Height;
  downPanel_ = NewCaption(form, "DownPanel", 0, 600, 3);
  downPanel_->X = 800 - downPanel_->Width;
  for (int slot = kFirstSlot; slot <= kLastMenuSlot; ++slot) {
    const MenuEntry& entry = *EntryOf(slot);
    form.WidgetSlots[slot] = std::make_unique<TMenuButton>(
        form, entry.Active, entry.Inactive, entry.Pattern, entry.Pattern, kButtonsStartX, entry.Y);
    form.WidgetSlots[slot]->SetZ(4);
  }
}

void MainMenuScreen::StepIntro(TMForm& form) {
  if (form.MenuIntroPhase == kIntroPanels) {
    TCaptionSprite& up = *upPanel_;
    TCaptionSprite& down = *downPanel_;
    // The bottom panel comes to rest with its lower edge at y 600.
    const double downRest = 600 - down.Height;
    // The top panel can stop up to one step past 0: with a height of 100 it takes 58 frames and
    // ends at y 1.5.
    if (up.Y < 0) up.Y += kUpPanelStep;
    if (down.Y > downRest) down.Y -= kDownPanelStep;
    if (up.Y >= 0 && down.Y <= downRest) form.MenuIntroPhase = kIntroButtons;
  }
  // This is not an else, so the frame that finishes the panels also moves the buttons.
  if (form.MenuIntroPhase == kIntroButtons) {
    // Only the first button's x decides when to stop, and all buttons move 4 pixels together: from
    // 800 they take 64 frames and end at 544.
    if (form.WidgetSlots[kFirstSlot] && form.WidgetSlots[kFirstSlot]->X > kButtonsStopX) {
      for (int slot = kFirstSlot; slot <= form.ButtonCount; ++slot) {
        if (form.WidgetSlots[slot]) form.WidgetSlots[slot]->X -= 4;
      }
    } else {
      form.MenuIntroPhase = kIntroDone;
    }
  }
}

void MainMenuScreen::ShowSelectionCaption(TMForm& form) {
  if (!caption_) return;
  const MenuEntry* entry = EntryOf(form.SelectedWidget);
  // The caption is hidden while the selection is not a menu slot.
  caption_->Visible = entry != nullptr;
  if (entry) caption_->SetImageByName(entry->Caption);
}

void MainMenuScreen::ActOnButton(TMForm& form, int slot, bool fromSubScreen) {
  const MenuEntry* entry = EntryOf(slot);
  if (!entry) return;
  if (entry->Act) {
    entry->Act(form, fromSubScreen);
    return;
  }
  OpenScreen(form, entry->Opens);
}

void MainMenuScreen::Open(TMForm& form, const ScreenOpening& how) {
  form.ScreenState = ScreenStates::kMainMenu;
  form.SilentFirstHighlight = how.Mode == kModeHighScores;
  form.ButtonCount = kMenuButtonCount;
  form.FirstSelectable = kFirstSlot;
  form.LastSelectable = kLastMenuSlot;
  form.MenuEntryMode = how.Mode;
  // Without a rebuild, the existing sprites, the selection and the intro phase are kept; only the
  // selectable range and the timer are set.
  if (how.Rebuild) {
    PlayScreenMusic(form);
    // Mode 3 selects the high-scores button, which Frame opens once the intro is done.
    form.SelectedWidget =
        how.Mode == kModeHighScores ? MenuSlotOf(ScreenStates::kHighScores) : kFirstSlot;
    form.MenuIntroPhase = kIntroPanels;
    Build(form);
  }
  if (caption_) caption_->Visible = true;
  EnableFrameTimer(form, true);
}

void MainMenuScreen::Frame(TMForm& form, int lagCount) {
  if (form.MenuIntroPhase == kIntroDone) {
    NavigateVertical(form, true);
    HighlightButtons(form);
    ShowSelectionCaption(form);
    if (form.MenuEntryMode == kModeHighScores) {
      ActOnButton(form, MenuSlotOf(ScreenStates::kHighScores), false);
      // The mode is cleared after one use, so the high scores open only once.
      form.MenuEntryMode = 0;
    }
  }
  StepIntro(form);
  RenderScene(form, lagCount, true);
  PresentFrame(form);
}

void MainMenuScreen::Click(TMForm& form, bool fromKeyboard) {
  // Clicks are ignored until the intro is done.
  if (form.MenuIntroPhase != kIntroDone) return;
  const int slot = form.SelectedWidget;
  // Only mouse clicks on a menu button play the sound.
  if (!fromKeyboard && EntryOf(slot)) PlaySound(form, "B_Act");
  ActOnButton(form, slot, false);
}

void MainMenuScreen::Close(TMForm& form) {
  FreeButtons(form);
  caption_.reset();
  upPanel_.reset();
  downPanel_.reset();
}

void MainMenuScreen::KeyPress(TMForm& form, uint8_t key, bool repeat) {
  // Escape has nowhere to go back to from the menu.
  if (repeat || (key != kCharEnter && key != kCharBackspace)) return;
  ButtonClick(form, true);
}

MainMenuScreen* TheMainMenu(TMForm& form) {
  // Gives nullptr when the registry has no main menu or holds another type under that state.
  return dynamic_cast<MainMenuScreen*>(form.Screens.Find(ScreenStates::kMainMenu));
}

int MenuSlotOf(ScreenStates state) {
  for (int slot = kFirstSlot; slot <= kLastMenuSlot; ++slot) {
    // kCreating marks the Act buttons, so it never maps to a slot; 0 means that no button opens
    // the state.
    if (EntryOf(slot)->Opens == state && state != ScreenStates::kCreating) return slot;
  }
  return 0;
}

void SwitchFromSubScreen(TMForm& form) {
  const int slot = form.SelectedWidget;
  if (!EntryOf(slot)) return;
  // A click on the button of the sub-screen already open only closes it and returns to the menu;
  // any other menu button is also acted on, with fromSubScreen set to true.
  const bool own = slot == MenuSlotOf(form.ScreenState);
  if (Screen* open = CurrentScreen(form)) open->Close(form);
  OpenMainMenu(form, false, 0);
  MainMenuScreen* menu = TheMainMenu(form);
  if (!own && menu) menu->ActOnButton(form, slot, true);
}

}  // namespace vontra
