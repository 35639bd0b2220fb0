/*
 * Carries out the race's message windows: the scene and sounds under them, the keys that close
 * them, and the answers that lead from one window to the next. A qualifying game goes from the
 * finish question to the name entry, then the send question, then back to the main menu. The name
 * entry's answer saves the table before the send question opens. The name entry's cursor is a
 * caption sprite made on opening and freed on closing.
 */
#include "frontend/race_windows.h"

#include "app/mform.h"
#include "app/race_hud.h"
#include "app/race_level.h"
#include "app/race_setup.h"
#include "audio/sound_effects.h"
#include "frontend/font_styles.h"
#include "frontend/front_end.h"
#include "frontend/high_score_table.h"
#include "frontend/message_window.h"
#include "frontend/name_picker.h"
#include "frontend/text_canvas.h"
#include "online/web_links.h"
#include "persistence/save_pair.h"
#include "player/explosion.h"
#include "player/my_car_sprite.h"
#include "player/race_context.h"
#include "road/wall_sprite.h"

namespace vontra {
namespace {

constexpr int kNameStyle = kStyleWindowText;
constexpr int kTextCentreX = 399;
constexpr int kCursorBlinkMs = 500;

// The race is left before the menu opens, and openArg becomes the menu's Mode.
void ReturnToMenu(TMForm& form, int openArg) {
  LeaveRace(form);
  OpenMainMenu(form, true, openArg);
}

// Shows "sending" at once: the send below blocks the frame loop until it ends.
void PresentSendingFrame(TMForm& form) {
  MessageWindowFrame(form, 1);
  if (form.MDXDraw.CanDraw()) {
    DrawNeedle(form);
    DrawHudText(form);
    UpdateHudPanels(form);
  }
  PresentFrame(form);
}

}  // namespace

void DrawRaceUnderWindow(TMForm& form) {
  if (!form.PlayerCar) return;
  DrawNeedle(form);
  if (!form.PlayerCar->Rattles()) StopSound(form, "Shot");
}

void MoveWreckage(TMForm& form, int lagCount) {
  if (form.BigExplosion) form.BigExplosion->MoveSelf(lagCount);
  // Slots run from 1 through kRoadObjectSlots inclusive; only wrecked objects keep moving behind
  // the window.
  for (int slot = 1; slot <= kRoadObjectSlots; ++slot) {
    TWallSprite* object = form.RoadObjects[slot].get();
    if (object && object->Wrecked) object->MoveSelf(lagCount);
  }
}

void ResumeRaceSounds(TMForm& form, WindowKinds closingKind) {
  RacePlaySound(form, "Engine");
  const bool firing = form.PlayerCar && form.PlayerCar->Firing;
  // The gun sounds again only after a pause, or after the finish question answered No, since Yes
  // ends the game.
  const bool goesOn =
      closingKind == WindowKinds::kPause ||
      (closingKind == WindowKinds::kFinishQuestion && form.SelectedWidget == kRaceNoSlot);
  if (firing && goesOn) RacePlaySound(form, "Shot");
}

void PauseFrame(TMForm& form) {
  if (form.PausePressed || form.EscapePressed) CloseMessageWindow(form);
}

void FinishQuestionFrame(TMForm& form) {
  if (!form.EscapePressed) return;
  // Escape counts as No, and it is set before closing so the selection read on close is No.
  form.SelectedWidget = kRaceNoSlot;
  CloseMessageWindow(form);
}

void RestartLevel(TMForm& form) {
  StartLevel(form, form.Level);
}

void EndGame(TMForm& form) {
  if (QualifiesForTable(form)) {
    OpenMessageWindow(form, WindowKinds::kNameEntry);
  } else {
    ReturnToMenu(form, 0);
  }
}

void OpenNameEntry(TMForm& form) {
  form.TextCursor = NewCaption(form, "Cursor", 217, 370, 7, false);
  form.CursorBlinkTimer = 0;
  OpenNamePicker(form);
}

void NameEntryFrame(TMForm& form) {
  if (TCaptionSprite* cursor = form.TextCursor.get()) {
    SelectWindowLineFont(form, kNameStyle, form.PlayerName);
    // The name is drawn centred on kTextCentreX, so the cursor goes half its width to the right: a
    // 100-pixel name puts it at x 449.
    cursor->X = kTextCentreX + TextWidth(form, form.PlayerName) / 2.0;
    form.CursorBlinkTimer -= form.FrameTimeMs;
    if (form.CursorBlinkTimer <= 0) {
      cursor->Visible = !cursor->Visible;
      form.CursorBlinkTimer = kCursorBlinkMs;
    }
  }
  StepNamePicker(form);
  DrawNamePicker(form);
}

void CloseNameEntry(TMForm& form) {
  form.TextCursor.reset();
}

void AnswerFinishQuestion(TMForm& form) {
  // The answer is kept before the window closes, and the game ends only after the question is
  // gone.
  const int slot = form.SelectedWidget;
  CloseMessageWindow(form);
  if (slot == kRaceYesSlot) EndGame(form);
}

void AnswerNameEntry(TMForm& form) {
  InsertResult(form);
  SaveTableAndOptions(form);  // the new row is on disk at once, whatever happens later
  CloseMessageWindow(form);
  OpenMessageWindow(form, WindowKinds::kSendQuestion);
}

void AnswerSendQuestion(TMForm& form) {
  const int slot = form.SelectedWidget;
  // With the pointer off both buttons nothing is selected, and the click does nothing.
  if (slot != kRaceYesSlot && slot != kRaceNoSlot) return;
  if (slot == kRaceYesSlot) {
    CloseMessageWindow(form);
    OpenMessageWindow(form, WindowKinds::kSending);
    PresentSendingFrame(form);
    SubmitResult(form);
  }
  // Both answers close the open window (the sending one after Yes) and return to the menu with
  // Mode 3, which shows the high scores.
  CloseMessageWindow(form);
  ReturnToMenu(form, 3);
}

}  // namespace vontra
