/*
 * Runs the options sub-screen. Open enters the options state with the three switches and the text
 * field as its selectable slots, then builds the label pictures, buttons, background and text
 * cursor. Each Frame highlights and navigates the buttons, draws the scene and keeps the label
 * pictures matching the current settings. Click flips a switch or toggles editing, and a click on
 * a menu button hands over through SwitchFromSubScreen. Typed characters go through ExtraTextKey
 * to EditExtraText only while the text field is selected and being edited.
 */
#include "frontend/options_screen.h"

#include "app/display_mode.h"
#include "app/input_dispatch.h"
#include "app/mform.h"
#include "assets/picture_collection.h"
#include "audio/music.h"
#include "core/virtual_keys.h"
#include "frontend/font_styles.h"
#include "frontend/front_end.h"
#include "frontend/main_menu.h"
#include "frontend/menu_button.h"
#include "frontend/screen_parts.h"
#include "frontend/text_canvas.h"
#include "frontend/widget_slots.h"
#include "persistence/save_files.h"

namespace vontra {
namespace {

constexpr int kTextStyle = kStyleOptionsText;
constexpr int kTextX = 224;
constexpr int kTextY = 296;
constexpr int kCursorX = 225;
constexpr int kCursorY = 300;
constexpr int kBlinkMs = 500;
// A Latin letter is refused once the text is wider than this many pixels; the width is measured
// before the letter is added, so the text can end up slightly wider.
constexpr int kLatinWidthLimit = 185;

constexpr int kLabelY[OptionsScreen::kRows] = {150, 199, 248, 297};
constexpr int kButtonY[OptionsScreen::kRows] = {148, 198, 248, 298};
// The switches top to bottom, then the text field.
constexpr int kDisplaySlot = kScreenFirstSlot;
constexpr int kMusicSlot = kScreenFirstSlot + 1;
constexpr int kSoundSlot = kScreenFirstSlot + 2;
constexpr int kTextSlot = kScreenFirstSlot + 3;

bool IsLatinLetter(uint8_t ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

// Visible and hidden half-seconds in turn; the hidden half starts again on the frame it began.
void BlinkCursor(TMForm& form) {
  // TextCursor must exist here; Frame only calls this after checking it. Both branches can run in
  // one call: on a 16 ms frame, a cursor that goes hidden with 500 ms left drops to 484 ms in the
  // same call.
  TCaptionSprite& cursor = *form.TextCursor;
  if (cursor.Visible) {
    form.CursorBlinkTimer -= form.FrameTimeMs;
    if (form.CursorBlinkTimer <= 0) {
      cursor.Visible = false;
      form.CursorBlinkTimer = kBlinkMs;
    }
  }
  if (!cursor.Visible) {
    form.CursorBlinkTimer -= form.FrameTimeMs;
    if (form.CursorBlinkTimer <= 0) {
      cursor.Visible = true;
      form.CursorBlinkTimer = kBlinkMs;
    }
  }
}

}  // namespace

OptionsScreen::OptionsScreen() = default;
OptionsScreen::~OptionsScreen() = default;

void OptionsScreen::ShowLabel(TMForm& form, int row, const char* image) {
  TCaptionSprite* label = labels_[row].get();
  // The image is set only when it differs from the wanted one, so calling this every frame does
  // not re-set pictures; rows without a label are skipped.
  if (label && label->Image != &form.MDXImageList->Find(image)) label->SetImageByName(image);
}

void OptionsScreen::UpdateLabels(TMForm& form) {
  SelectFontStyle(form, kTextStyle);
  ShowLabel(form, 0, form.FullScreen ? "Options1_2" : "Options1_1");
  ShowLabel(form, 1, form.MusicOn ? "Options2_1" : "Options2_2");
  ShowLabel(form, 2, form.SoundOn ? "Options3_1" : "Options3_2");
  // The text is drawn again on every frame at its fixed left edge, not centred.
  DrawText(form, form.ExtraText, kTextX, kTextY, false);
}

void OptionsScreen::Open(TMForm& form, const ScreenOpening&) {
  // Selection starts on the display switch, and navigation runs from it down to the text field.
  Enter(form, ScreenStates::kOptions,
        {.Count = kTextSlot, .Selected = kDisplaySlot, .First = kDisplaySlot, .Last = kTextSlot});
  const char* firstLabels[kRows] = {"Options1_1", "Options2_1", "Options3_1", "Options4"};
  for (int row = 0; row < kRows; ++row) {
    // Every label starts on its first picture; the ShowLabel calls below switch the ones that
    // differ from the current settings.
    labels_[row] = NewCaption(form, firstLabels[row], 31, kLabelY[row], 3);
  }
  ShowLabel(form, 0, form.FullScreen ? "Options1_2" : "Options1_1");
  ShowLabel(form, 1, form.MusicOn ? "Options2_1" : "Options2_2");
  ShowLabel(form, 2, form.SoundOn ? "Options3_1" : "Options3_2");
  for (int row = 0; row < kRows; ++row) {
    form.WidgetSlots[kDisplaySlot + row] =
        std::make_unique<TMenuButton>(form, "OptButton_A", "OptButton_I", 0, 0, 32, kButtonY[row]);
  }
  background_ = NewCaption(form, "OptB", 31, 115, 2);
  form.TextCursor = NewCaption(form, "Cursor", kCursorX, kCursorY, 5, false);
  form.CursorBlinkTimer = 0;
  form.EditingExtraText = false;
}

void OptionsScreen::Close(TMForm& form) {
  for (std::unique_ptr<TCaptionSprite>& label : labels_) label.reset();
  for (int slot = kDisplaySlot; slot <= kTextSlot; ++slot) FreeSlot(form, slot);
  background_.reset();
  form.TextCursor.reset();
  form.EditingExtraText = false;
  EnableFrameTimer(form, false);
}

void OptionsScreen::Frame(TMForm& form, int lagCount) {
  HighlightButtons(form);
  NavigateVertical(form, true);
  LightOwnMenuButton(form);
  // Moving the selection off the text field ends editing and hides the cursor.
  if (form.SelectedWidget != kTextSlot && form.EditingExtraText) StopEditing(form);
  RenderScene(form, lagCount, true);
  if (form.EditingExtraText && form.TextCursor) {
    SelectFontStyle(form, kTextStyle);
    // The cursor follows the end of the text: text 40 pixels wide puts it at x 265. The style is
    // selected first so that TextWidth measures in the field's font.
    form.TextCursor->X = kCursorX + TextWidth(form, form.ExtraText);
    BlinkCursor(form);
  }
  UpdateLabels(form);
  PresentFrame(form);
}

void OptionsScreen::StartEditing(TMForm& form) {
  if (form.TextCursor) {
    form.TextCursor->X = kCursorX;
    form.TextCursor->Y = kCursorY;
  }
  form.CursorBlinkTimer = kBlinkMs;
  form.EditingExtraText = true;
}

void OptionsScreen::StopEditing(TMForm& form) {
  form.EditingExtraText = false;
  if (form.TextCursor) form.TextCursor->Visible = false;
}

void OptionsScreen::Click(TMForm& form, bool) {
  const int slot = form.SelectedWidget;
  switch (slot) {
    case kDisplaySlot:
      form.FullScreen = form.FullScreen ? 0 : 1;
      ApplyDisplayMode(form);
      break;
    case kMusicSlot:
      ToggleMusic(form);
      break;
    case kSoundSlot:
      form.SoundOn = !form.SoundOn;
      break;
    case kTextSlot:
      if (form.EditingExtraText) {
        StopEditing(form);
      } else {
        StartEditing(form);
      }
      break;
    default:
      break;
  }
  // A click on anything but the text field also ends editing.
  if (slot != kTextSlot) StopEditing(form);
  // Slots from kFirstSlot to kMenuButtonCount are the main menu's buttons.
  if (slot >= kFirstSlot && slot <= kMenuButtonCount) SwitchFromSubScreen(form);
}

void OptionsScreen::KeyPress(TMForm& form, uint8_t key, bool repeat) {
  if (key == kCharEnter) {
    // Held Enter clicks once; its repeats are ignored.
    if (!repeat) MDXDrawClick(form);
  } else if (key == kCharEscape) {
    if (repeat) return;
    form.SelectedWidget = MenuSlotOf(ScreenStates::kOptions);
    MDXDrawClick(form);
  } else if (key == kCharBackspace || form.EditingExtraText) {
    ExtraTextKey(form, key);
  }
}

void EditExtraText(std::string& text, uint8_t ch,
                   const std::function<int(const std::string&)>& width) {
  // Character 8 removes the last character; on empty text it does nothing.
  if (ch == 8) {
    if (!text.empty()) text.pop_back();
    return;
  }
  // Codes 192 and above are taken without the width check.
  const bool accepted =
      (IsLatinLetter(ch) && width(text) <= kLatinWidthLimit) || ch >= 192 || ch == ' ';
  if (accepted && text.size() < kMaxExtraTextLength) text.push_back(static_cast<char>(ch));
}

void OptionsScreen::ExtraTextKey(TMForm& form, uint8_t key) {
  if (form.SelectedWidget != kTextSlot || !form.EditingExtraText) return;
  // The style is selected so that the width check measures in the field's own font.
  SelectFontStyle(form, kTextStyle);
  EditExtraText(form.ExtraText, key, [&form](const std::string& t) { return TextWidth(form, t); });
}

}  // namespace vontra
