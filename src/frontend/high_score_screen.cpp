/*
 * Shows the local high-score table beside the main menu, with one button that asks before clearing
 * the table and one that opens the world table's link. Open selects the world-table button first,
 * Frame draws the table rows over the sprites every frame, and Close frees the background and both
 * buttons. A click on any other slot is handed to the main menu.
 */
#include "frontend/high_score_screen.h"

#include <string>

#include "app/mform.h"
#include "frontend/font_styles.h"
#include "frontend/front_end.h"
#include "frontend/high_score_table.h"
#include "frontend/main_menu.h"
#include "frontend/menu_button.h"
#include "frontend/screen_parts.h"
#include "frontend/text_canvas.h"
#include "frontend/widget_slots.h"
#include "online/web_links.h"

namespace vontra {
namespace {

constexpr int kClearSlot = kScreenFirstSlot;
constexpr int kWorldTableSlot = kScreenFirstSlot + 1;

}  // namespace

HighScoreScreen::HighScoreScreen() = default;
HighScoreScreen::~HighScoreScreen() = default;

void HighScoreScreen::Open(TMForm& form, const ScreenOpening&) {
  // Count is the last button's slot number; the world-table button starts selected.
  Enter(form, ScreenStates::kHighScores,
        {.Count = kWorldTableSlot,
         .Selected = kWorldTableSlot,
         .First = kClearSlot,
         .Last = kWorldTableSlot});
  background_ = NewCaption(form, "HSB", 31, 115, 2);
  form.WidgetSlots[kClearSlot] =
      std::make_unique<TMenuButton>(form, "ClearHS", "ClearHS", 1, 0, 31, 418);
  form.WidgetSlots[kWorldTableSlot] =
      std::make_unique<TMenuButton>(form, "ViewHS", "ViewHS", 1, 0, 377, 418);
}

void HighScoreScreen::Close(TMForm& form) {
  background_.reset();
  FreeSlot(form, kClearSlot);
  FreeSlot(form, kWorldTableSlot);
  EnableFrameTimer(form, false);
}

void HighScoreScreen::Frame(TMForm& form, int lagCount) {
  HighlightButtons(form);
  NavigateHorizontal(form, true);
  LightOwnMenuButton(form);
  RenderScene(form, lagCount, true);
  DrawHighScores(form);
  PresentFrame(form);
}

void DrawHighScores(TMForm& form) {
  SelectFontStyle(form, kStyleHighScoreRows);
  for (int rank = 1; rank <= kTableRows; ++rank) {
    // Rows are 24 pixels apart, starting below y 128: row 1 is at 152 and row 10 at 368.
    const int y = 128 + 24 * rank;
    // Rank, name and score are each centred on their own column's x.
    DrawText(form, std::to_string(rank), 70, y, true);
    DrawText(form, form.HighScores[rank].Name, 260, y, true);
    DrawText(form, std::to_string(form.HighScores[rank].Score), 436, y, true);
  }
}

void HighScoreScreen::Click(TMForm& form, bool) {
  switch (form.SelectedWidget) {
    case kClearSlot:
      // This only opens the clear question window; the table itself is not touched here.
      OpenMessageWindow(form, WindowKinds::kClearQuestion);
      break;
    case kWorldTableSlot:
      // The world table is reached through a link, not drawn by this screen.
      OpenLink(form, WorldTablePage());
      break;
    default:
      SwitchFromSubScreen(form);
      break;
  }
}

}  // namespace vontra
