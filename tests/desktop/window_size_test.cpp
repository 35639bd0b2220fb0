/*
 * Checks the arithmetic for sizing and placing the window: the starting whole-number scale for a
 * desktop, the client size at a scale, whether a size draws the picture in whole pixels, and
 * whether a remembered rectangle keeps its title bar on a desktop. The functions take plain
 * numbers and rectangles, so each test runs a table of cases and streams the numbers of any that
 * fail.
 */
#include "platform/sdl/window_size.h"

#include <gtest/gtest.h>

namespace vontra {
namespace {

TEST(WindowSize, StartsAtTheLargestWholeMultipleThatFitsTheDesktopWithItsFrame) {
  struct Case {
    int width, height, scale;
  };
  // 1616x1249 gives 2 but 1615x1249 and 1616x1248 give 1, so scale 2 needs at least 16 by 48
  // pixels more than the 1600x1201 client for the frame; a 0x0 desktop still gives 1.
  for (const Case& c : {Case{2560, 1440, 2}, Case{2560, 1400, 2}, Case{1280, 1024, 1},
                        Case{1920, 1080, 1}, Case{1920, 1200, 1}, Case{1616, 1249, 2},
                        Case{1615, 1249, 1}, Case{1616, 1248, 1}, Case{3840, 2160, 3},
                        Case{5120, 2880, 4}, Case{800, 600, 1}, Case{640, 480, 1}, Case{0, 0, 1}}) {
    EXPECT_EQ(StartScale(c.width, c.height), c.scale) << c.width << "x" << c.height;
  }
  EXPECT_EQ(ClientWidth(2), 1600);
  EXPECT_EQ(ClientHeight(2), 1201);
}

TEST(WindowSize, OnlyWholeMultiplesOfThePictureAreDrawnWithWholePixels) {
  struct Case {
    int width, height;
    bool whole;
  };
  // 2560x1200 is twice 600 high and has room for twice 800 across, so it is whole with side bars;
  // 801x601 is not whole though only a pixel off.
  for (const Case& c : {Case{800, 601, true}, Case{800, 600, true}, Case{1600, 1201, true},
                        Case{2560, 1200, true},   // bars left and right
                        Case{1600, 1440, true},   // bars above and below
                        Case{2560, 1440, false},  // 2.4 times
                        Case{1920, 1080, false}, Case{801, 601, false}, Case{1000, 700, false},
                        Case{799, 600, false}, Case{400, 300, false}}) {
    EXPECT_EQ(WholeMultiple(c.width, c.height), c.whole) << c.width << "x" << c.height;
  }
}

TEST(WindowSize, ARememberedPlaceMustLeaveTheTitleBarOnTheDesktop) {
  const PixelRect desktop{0, 0, 2560, 1440};
  struct Case {
    PixelRect window;
    bool reachable;
  };
  // On the 2560-wide desktop, x -1500 with width 1600 leaves 100 pixels showing and passes, x
  // -1550 leaves 50 and x 2500 with width 800 leaves 60, both failing; y -20 puts the title bar
  // above the top and y 1420 leaves only 20 pixels.
  for (const Case& c : {Case{{480, 100, 1600, 1201}, true}, Case{{-1500, 100, 1600, 1201}, true},
                        Case{{-1550, 100, 1600, 1201}, false}, Case{{2500, 100, 800, 601}, false},
                        Case{{100, -20, 800, 601}, false}, Case{{100, 1420, 800, 601}, false},
                        Case{{3000, 100, 800, 601}, false}}) {
    EXPECT_EQ(ReachableOn(c.window, desktop), c.reachable)
        << c.window.X << "," << c.window.Y << " " << c.window.Width << "x" << c.window.Height;
  }
  // A second screen to the right.
  EXPECT_TRUE(ReachableOn({3000, 100, 800, 601}, {2560, 0, 1920, 1080}));
}

}  // namespace
}  // namespace vontra
