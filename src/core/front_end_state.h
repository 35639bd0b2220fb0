#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace vontra {

class TMenuButton;
class TCaptionSprite;

// The twelve button slots, counted from 1 (0 is "none"): the main menu's buttons first, then
// the open sub-screen's, then Yes and No of a question asked over a menu screen. A race's own
// questions put Yes and No in slots 1 and 2, the race having no other buttons.
inline constexpr int kMenuButtonCount = 6;
inline constexpr int kFirstSlot = 1;
inline constexpr int kScreenFirstSlot = kMenuButtonCount + 1;
inline constexpr int kScreenSlotCount = 4;
inline constexpr int kQuestionYesSlot = kScreenFirstSlot + kScreenSlotCount;
inline constexpr int kQuestionNoSlot = kQuestionYesSlot + 1;
inline constexpr int kLastSlot = kQuestionNoSlot;
inline constexpr int kRaceYesSlot = 1;
inline constexpr int kRaceNoSlot = 2;

struct THighScore {
  std::string Name;  // Windows-1251
  int32_t Score = 0;
  // Two further values the game never sets; kept as read so the file round-trips.
  int32_t Level = 0;
  int32_t Extra = 0;
};

// The front end's share of the game state: button slots, menu screens, options, the
// high-score table and name entry. Strings are Windows-1251. The buttons, the window frame and
// the text cursor are owned here (each screen owns its other pictures); the screen that made one
// frees it (FreeButtons, or by resetting the field), the rest go with the state.
struct FrontEndState {
  // Out of line, where the sprites' types are complete.
  FrontEndState();
  ~FrontEndState();
  FrontEndState(FrontEndState&&) noexcept;
  FrontEndState& operator=(FrontEndState&&) noexcept;

  std::unique_ptr<TMenuButton> WidgetSlots[kLastSlot + 1];  // kFirstSlot..kLastSlot
  int32_t SelectedWidget = 0;
  int32_t FirstSelectable = 0;
  int32_t LastSelectable = 0;
  int32_t ButtonCount = 0;
  bool NavLatch = false;
  bool NavHitEnd = false;
  bool SilentFirstHighlight = false;
  int32_t MouseX = 0;
  int32_t MouseY = 0;

  int32_t MenuIntroPhase = 0;
  int32_t MenuEntryMode = 0;
  int32_t HelpPage = 0;

  // The open message window's frame, and the screen's buttons kept while a question is open.
  std::unique_ptr<TCaptionSprite> WindowFrame;
  int32_t SavedSelectedWidget = 0;
  int32_t SavedFirstSelectable = 0;
  int32_t SavedLastSelectable = 0;
  int32_t SavedButtonCount = 0;

  bool MusicOn = true;
  bool SoundOn = true;
  std::string ExtraText;
  bool EditingExtraText = false;

  THighScore HighScores[12];  // 1..10, 11 is the scratch row for a new entry
  std::string HighScoreCheck;
  std::string PlayerName;
  std::unique_ptr<TCaptionSprite> TextCursor;
  int32_t CursorBlinkTimer = 0;

  // The name picker that lets a pad type: shown in the name entry while the pad is the input
  // in use (its last press came after the last key). The cursor is an index into the
  // picker's characters; a held direction steps again after a delay.
  bool PadInUse = false;
  int32_t PickerIndex = 0;
  int32_t PickerDirection = 0;  // the direction held at the last frame, 0 for none
  int32_t PickerRepeatMs = 0;
  bool PickerArmed = false;  // directions act only once they have been let go
};

}  // namespace vontra
