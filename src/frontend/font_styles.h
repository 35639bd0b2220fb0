#pragma once
#include <array>
#include <cstdint>

namespace vontra {

// One of the game's fixed text looks: face, size in points, weight and colour.
struct FontStyle {
  const char* Face;
  int SizePt;
  bool Bold;
  uint8_t R, G, B;
};

constexpr int kFontStyleCount = 18;

// Styles 1 to 18 (index 0 is unused).
extern const std::array<FontStyle, kFontStyleCount + 1> kFontStyles;

// The styles by what they draw (several share a look but not a purpose).
inline constexpr int kStyleHighScoreRows = 1;
inline constexpr int kStyleHudScore = 2;
inline constexpr int kStyleOptionsText = 3;
inline constexpr int kStyleHudClock = 4;
inline constexpr int kStyleHudLevel = 5;
inline constexpr int kStyleHudBonusSeconds = 6;
inline constexpr int kStyleShortQuestion = 7;
inline constexpr int kStylePickerSelected = 8;
inline constexpr int kStyleClearQuestion = 10;
inline constexpr int kStyleWindowText = 12;
inline constexpr int kStyleRaceMessage = 13;
inline constexpr int kStyleHudAmmo = 14;
inline constexpr int kStyleHelpTitle = 15;
inline constexpr int kStyleHelpHeading = 16;
inline constexpr int kStyleHelpBody = 17;
inline constexpr int kStyleCreditsTitle = 18;

// Points to pixels of em height at 96 dots per inch, rounded as the desktop does.
constexpr int PointsToPixels(int points) {
  return (points * 96 + 36) / 72;
}

}  // namespace vontra
