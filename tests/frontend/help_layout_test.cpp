#include <gtest/gtest.h>

#include <algorithm>

#include "app/mform.h"
#include "assets/picture_collection.h"
#include "frontend/font_styles.h"
#include "frontend/help_texts.h"
#include "frontend/message_window.h"
#include "frontend/text_canvas.h"
#include "frontend/text_fit.h"
#include "platform/cp1251.h"
#include "support/headless_game.h"

namespace vontra {
namespace {

// Every character one pixel per em pixel wide: widths are easy to count.
int CountedWidth(const std::string& text, int pixels) {
  return static_cast<int>(text.size()) * pixels;
}

struct BreakCase {
  std::string paragraph;
  int maxWidth;  // at 1 pixel per character
  std::vector<std::string> lines;
};

TEST(TextFit, BreaksAtBlanksByMeasuredWidth) {
  const BreakCase cases[] = {
      {"aaa bbb ccc", 7, {"aaa bbb", "ccc"}},
      {"aaa bbb ccc", 6, {"aaa", "bbb", "ccc"}},
      {"aaa bbb ccc", 11, {"aaa bbb ccc"}},
      // The indent stays on the first line and counts in its width.
      {"   aaa bbb", 7, {"   aaa", "bbb"}},
      // A word wider than a line stands alone; runs of blanks between words become one.
      {"a verylongword b", 5, {"a", "verylongword", "b"}},
      {"aa   bb", 5, {"aa bb"}},
      {"", 5, {}},
  };
  const TextWidthAt width = [](const std::string& t, int) { return static_cast<int>(t.size()); };
  for (const BreakCase& c : cases) {
    EXPECT_EQ(BreakIntoLines(width, c.paragraph, 1, c.maxWidth), c.lines) << c.paragraph;
  }
}

TEST(TextFit, ShrinksOnlyAsFarAsNeeded) {
  EXPECT_EQ(FitPixelSize(CountedWidth, "abcd", 20, 80), 20);  // fits as it is
  EXPECT_EQ(FitPixelSize(CountedWidth, "abcd", 20, 79), 19);  // one pixel too wide
  EXPECT_EQ(FitPixelSize(CountedWidth, "abcd", 20, 50), 12);
  EXPECT_EQ(FitPixelSize(CountedWidth, "abcd", 20, 1), kSmallestFitPixels);
}

}  // namespace
}  // namespace vontra
