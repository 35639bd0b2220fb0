/*
 * Checks the SDL window against a dummy SDL session: its placement survives a trip through full
 * screen, it reads and writes a remembered placement through a file store when given one, and its
 * caption is converted before SDL sees it. Each test builds a session, then an SdlDisplay and an
 * SdlWindow sharing it, and calls Initialize on the display before reading the placement. The
 * full-screen switch is made between Finalize and Initialize, the order the game uses. The memory
 * file holds five CRLF-ended numbers, written back as X, Y, width, height and the last placement
 * field.
 */
#include "platform/sdl/sdl_window.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/headless/headless_files.h"
#include "platform/sdl/sdl_display.h"
#include "platform/window_memory.h"
#include "sdl_test_support.h"

namespace vontra {
namespace {

// Formats a placement as "X,Y WxH", so one failed comparison shows all four numbers at once; the
// fifth field is left out.
std::string Where(const WindowPlacement& p) {
  return std::to_string(p.X) + "," + std::to_string(p.Y) + " " + std::to_string(p.Width) + "x" +
         std::to_string(p.Height);
}

TEST(SdlWindow, PlacementRestoredWhileFullScreenTakesEffectBackInAWindow) {
  auto session = MakeDummySession();
  SdlDisplay display(session);
  SdlWindow window(session);
  display.Initialize();
  // The dummy session's window opens at 800x601.
  EXPECT_EQ(window.GetPlacement().Width, 800);
  EXPECT_EQ(window.GetPlacement().Height, 601);
  window.SetPlacement({100, 50, 800, 601, false});
  EXPECT_EQ(Where(window.GetPlacement()), "100,50 800x601");

  // The game's order: finalise, record, switch to full screen, initialise.
  display.Finalize();
  // The record is taken after Finalize and before the switch, so it holds the windowed placement
  // rather than the full-screen one.
  const WindowPlacement saved = window.GetPlacement();
  display.SetFullScreen(true);
  display.Initialize();
  // Stops here if full screen never took effect, since the way back would then prove nothing.
  ASSERT_NE(SDL_GetWindowFlags(session->Window()) & SDL_WINDOW_FULLSCREEN, 0u);

  // Back: finalise, restore the record, switch to a window, initialise.
  display.Finalize();
  // The offsets make the restored placement differ from the one before full screen, so the last
  // check sees the value set while finalised: 100+7=107 and 50+9=59, size unchanged.
  window.SetPlacement({saved.X + 7, saved.Y + 9, saved.Width, saved.Height, false});
  display.SetFullScreen(false);
  display.Initialize();
  EXPECT_EQ(SDL_GetWindowFlags(session->Window()) & SDL_WINDOW_FULLSCREEN, 0u);
  EXPECT_EQ(Where(window.GetPlacement()), "107,59 800x601");
}

// Copies each char of the string into a byte vector, the form the file store reads and writes.
std::vector<uint8_t> Bytes(const std::string& s) {
  return std::vector<uint8_t>(s.begin(), s.end());
}

TEST(SdlWindow, OpensWhereItWasLeftAndRemembersItsPlaceBesideTheSaves) {
  auto files = std::make_shared<HeadlessFiles>();
  // The memory file is written before the window exists, so the window constructor has a placement
  // to read.
  ASSERT_TRUE(files->WriteAtomic(kWindowMemoryPath, Bytes("120\r\n90\r\n900\r\n700\r\n0\r\n")));
  {
    auto session = MakeDummySession();
    SdlDisplay display(session);
    SdlWindow window(session, files);
    display.Initialize();
    EXPECT_EQ(Where(window.GetPlacement()), "120,90 900x700");
    window.SetPlacement({200, 100, 1000, 750, false});
  }
  // The inner scope has closed and the window is destroyed; by then the file holds the last
  // placement set, in the same five-line form.
  EXPECT_EQ(*files->ReadAll(kWindowMemoryPath), Bytes("200\r\n100\r\n1000\r\n750\r\n0\r\n"));

  // A place on no desktop (a screen unplugged since) is not taken: the window opens centred.
  ASSERT_TRUE(files->WriteAtomic(kWindowMemoryPath, Bytes("5000\r\n5000\r\n800\r\n601\r\n0\r\n")));
  {
    auto session = MakeDummySession();
    SdlDisplay display(session);
    SdlWindow window(session, files);
    display.Initialize();
    SDL_Rect desktop;
    // Display 0's bounds are the reference the centring is measured against.
    ASSERT_EQ(SDL_GetDisplayBounds(0, &desktop), 0);
    const WindowPlacement p = window.GetPlacement();
    // Centred means desktop origin plus half the spare room: a 1920-wide desktop at x 0 and an
    // 800-wide window give 0 + (1920 - 800) / 2 = 560.
    EXPECT_EQ(p.X, desktop.x + (desktop.w - p.Width) / 2);
    EXPECT_EQ(p.Y, desktop.y + (desktop.h - p.Height) / 2);
  }
}

TEST(SdlWindow, LeavesNoFileWhereTheGameHasNoSaveFolder) {
  auto files = std::make_shared<HeadlessFiles>();
  {
    auto session = MakeDummySession();
    SdlDisplay display(session);
    SdlWindow window(session, files);
    display.Initialize();
  }
  // Nothing was read and the placement never changed, so no memory file is written.
  EXPECT_FALSE(files->Exists(kWindowMemoryPath));
  // NativePath maps the store's path onto the real disk; the save folder is not created there
  // either.
  EXPECT_FALSE(std::filesystem::exists(files->NativePath("Data\\Save")));
}

TEST(SdlWindow, CaptionIsWindows1251) {
  auto session = MakeDummySession();
  SdlWindow window(session);
  // SetCaption takes Windows-1251 bytes, and SDL is handed UTF-8, so the title read back is
  // compared as UTF-8.
  window.SetCaption("Vontra \xC8\xE3\xF0\xE0");  // "Игра"
  EXPECT_STREQ(SDL_GetWindowTitle(session->Window()), "Vontra Игра");
}

}  // namespace
}  // namespace vontra
