/*
 * Runs the help screen: page turning with two buttons, the current page's pictures, and its text
 * drawn every frame. Open starts on page 1 with Next selected and makes the background, both
 * buttons, up to kIconCount hidden bonus icons from the race list and the hidden credits picture;
 * Close frees all of them. Frame shows only the current page's pictures and draws the lines from
 * HelpPageLines over the sprite pass. A click outside the two buttons goes to the main menu.
 */
#include "frontend/help_screen.h"

#include "app/input_dispatch.h"
#include "app/mform.h"
#include "frontend/front_end.h"
#include "frontend/help_texts.h"
#include "frontend/main_menu.h"
#include "frontend/menu_button.h"
#include "frontend/screen_parts.h"
#include "frontend/text_canvas.h"
#include "frontend/widget_slots.h"
#include "online/web_links.h"
#include "player/bonus_kinds.h"

namespace vontra {
namespace {

constexpr int kBonusPage = 2;
constexpr int kCreditsPage = 5;

constexpr int kPreviousSlot = kScreenFirstSlot;
constexpr int kNextSlot = kScreenFirstSlot + 1;

}  // namespace

HelpScreen::HelpScreen() = default;
HelpScreen::~HelpScreen() = default;

// The icons belong to the bonus page, the picture to the credits.
void HelpScreen::ShowPagePictures(TMForm& form) {
  // Entries stay empty when BonusIcons has fewer icons than kIconCount, so they are skipped.
  for (const std::unique_ptr<TCaptionSprite>& icon : icons_) {
    if (icon) icon->Visible = form.HelpPage == kBonusPage;
  }
  if (credits_) credits_->Visible = form.HelpPage == kCreditsPage;
}

void HelpScreen::Open(TMForm& form, const ScreenOpening&) {
  form.HelpPage = 1;
  Enter(form, ScreenStates::kHelp,
        {.Count = kNextSlot, .Selected = kNextSlot, .First = kPreviousSlot, .Last = kNextSlot});
  background_ = NewCaption(form, "HB", 31, 115, 2);
  form.WidgetSlots[kPreviousSlot] =
      std::make_unique<TMenuButton>(form, "Previous", "Previous", 1, 0, 31, 418);
  form.WidgetSlots[kNextSlot] = std::make_unique<TMenuButton>(form, "Next", "Next", 1, 0, 377, 418);
  size_t i = 0;
  for (const BonusIcon& icon : BonusIcons()) {
    // Icons beyond kIconCount are dropped.
    if (i == std::size(icons_)) break;
    icons_[i++] = NewCaption(form, icon.HelpImage, icon.HelpX, icon.HelpY, 3, false, true);
  }
  credits_ = NewCaption(form, "AttackICO", 61, 215, 3, false);
}

void HelpScreen::Close(TMForm& form) {
  background_.reset();
  FreeSlot(form, kPreviousSlot);
  FreeSlot(form, kNextSlot);
  for (std::unique_ptr<TCaptionSprite>& icon : icons_) icon.reset();
  credits_.reset();
  EnableFrameTimer(form, false);
}

void HelpScreen::Frame(TMForm& form, int lagCount) {
  HighlightButtons(form);
  NavigateHorizontal(form, false);
  if (form.NavHitEnd) {
    // Right on "Next" or Left on "Previous" turns the page like a click.
    MDXDrawClick(form);
    // The flag is cleared after use, so one press at an end turns exactly one page.
    form.NavHitEnd = false;
  }
  // The click can close this screen through SwitchFromSubScreen; the rest of the frame is then
  // skipped.
  if (form.ScreenState != ScreenStates::kHelp) return;
  LightOwnMenuButton(form);
  ShowPagePictures(form);
  RenderScene(form, lagCount, true);
  DrawHelpPage(form);
  PresentFrame(form);
}

void HelpScreen::Click(TMForm& form, bool) {
  switch (form.SelectedWidget) {
    case kPreviousSlot:
      // Pages wrap: Previous on page 1 goes to kHelpPages, and Next on the last page goes back to
      // page 1.
      form.HelpPage = form.HelpPage == 1 ? kHelpPages : form.HelpPage - 1;
      break;
    case kNextSlot:
      form.HelpPage = form.HelpPage == kHelpPages ? 1 : form.HelpPage + 1;
      break;
    default:
      SwitchFromSubScreen(form);
      break;
  }
}
void DrawHelpPage(TMForm& form) {
  // Measures text in a given style and pixel size; HelpPageLines uses it to shrink or break lines
  // that would leave the panel.
  const auto width = [&form](int style, int pixels, const std::string& text) {
    SelectFontStyle(form, style);
    SetFontPixelSize(form, pixels);
    return TextWidth(form, text);
  };
  // Each line has its own style and a pixel size that may be reduced, so both are set again before
  // every draw.
  for (const HelpLine& line : HelpPageLines(form.HelpPage, WebHomePage(), width)) {
    SelectFontStyle(form, line.Style);
    SetFontPixelSize(form, line.Pixels);
    DrawText(form, line.Text, line.X, line.Y, false);
  }
}

}  // namespace vontra
