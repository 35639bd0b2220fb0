/*
 * Tests the shell around the game form on headless fakes for display, window, files, pointer,
 * shell and events. Covers creation resetting state and opening the main menu, options and high
 * scores saved at shut down, close and minimize requests routed by screen state and open window
 * kind, display switches restoring the window placement, cursor visibility, the play link, and a
 * whole RunGame run. ScreenRecorder turns routine calls into strings so a test compares whole call
 * lists. WatchedWindows replaces the message windows so a test sees which kind opened, and when.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/display_mode.h"
#include "app/form_lifecycle.h"
#include "app/frame_timer.h"
#include "app/input_dispatch.h"
#include "app/program.h"
#include "persistence/save_files.h"
#include "persistence/save_pair.h"
#include "support/headless_game.h"
#include "support/screen_recorder.h"

namespace vontra {
namespace {

// How the routine recorder writes the opening of a message window.
std::string Opened(WindowKinds kind) {
  // The kind goes in as its integer, matching what ScreenRecorder writes, so expected call lists
  // compare by plain equality.
  return "OpenMessageWindow(" + std::to_string(ToInt(kind)) + ")";
}

using Calls = std::vector<std::string>;

// Message windows that only tell a test which kind opened.
class WatchedWindows final : public MessageWindows {
 public:
  // Only Open reports anything. Frame and Click do nothing, so a window opened here never moves on
  // by itself.
  explicit WatchedWindows(std::function<void(WindowKinds)> opened) : opened_(std::move(opened)) {}
  void Open(TMForm&, WindowKinds kind) override { opened_(kind); }
  void Frame(TMForm&, int) override {}
  void Click(TMForm&) override {}

 private:
  std::function<void(WindowKinds)> opened_;
};

TEST(FormCreate, PreparesStateDisplayAndOpensTheMenu) {
  HeadlessGame::Options options;
  // A fixed seed lets the form's random state be compared with a GameRandom seeded the same way.
  options.Platform.Seed = 4242;
  HeadlessGame game(options);
  TMForm& form = game.Form();
  ScreenRecorder rec(form);
  // Frame time, speed factor and the four key flags are dirtied before Create, so the checks show
  // that Create sets them to 15 ms, 1.0 and all false.
  form.FrameTimeMs = 3;
  form.SpeedFactor = 7;
  form.PausePressed = form.PauseHeld = form.EscapePressed = form.EscapeHeld = true;
  game.Create();
  EXPECT_EQ(rec.Calls(), (Calls{"OpenMainMenu(true,0)"}));
  // The recording menu leaves the state as it found it: the menu opened while creating.
  EXPECT_EQ(form.ScreenState, ScreenStates::kCreating);
  EXPECT_EQ(form.FrameTimeMs, 15);
  EXPECT_DOUBLE_EQ(form.SpeedFactor, 1.0);
  EXPECT_FALSE(form.PausePressed || form.PauseHeld || form.EscapePressed || form.EscapeHeld);
  GameRandom expected;
  expected.Seed(4242);
  EXPECT_EQ(form.Random.State(), expected.State());
  // Without saved options the display comes up windowed, and creation has enabled the frame timer.
  EXPECT_TRUE(game.Platform().display->Initialized());
  EXPECT_FALSE(game.Platform().display->FullScreen());
  EXPECT_TRUE(form.MDXTimer->Enabled());
}

TEST(FormCreate, OptionsChooseTheDisplayAndShutDownSavesThemBack) {
  HeadlessGame game;
  TGameOptions saved;
  saved.FullScreen = 1;
  saved.MusicOn = false;
  // The options file is written before Create, so Create reads it: FullScreen 1 gives a
  // full-screen display, and MusicOn false reaches the form.
  ASSERT_TRUE(game.Platform().files->WriteAtomic(kOptionsPath, EncodeOptions(saved)));
  game.Create();
  EXPECT_TRUE(game.Platform().display->FullScreen());
  EXPECT_FALSE(game.Form().MusicOn);
  // Alt+Enter back to a window, then quit: the file now says windowed.
  FormKeyDown(game.Form(), 13, true);
  ShutDown(game.Form());
  auto bytes = game.Platform().files->ReadAll(kOptionsPath);
  ASSERT_TRUE(bytes.has_value());
  auto options = DecodeOptions(*bytes);
  ASSERT_TRUE(options.has_value());
  EXPECT_EQ(options->FullScreen, 0);
  EXPECT_FALSE(options->MusicOn);
  // Shut down writes the high score table too, although none was written before.
  EXPECT_TRUE(game.Platform().files->Exists(kHighScoresPath));
}

// Each case gives the screen, whether the car is shaking, the open window, and the Open calls
// expected after one close request. An empty list means the request was ignored.
TEST(CloseQuery, AsksTheQuitQuestionOrEndsTheRaceUnlessTheCarIsExploding) {
  struct Case {
    ScreenStates screen;
    bool shaking;
    WindowKinds window;
    Calls expected;
  };
  // At the end of a game (time over, game over, name entry, sending) the close box waits: the
  // question would replace the window that leads on to the next step.
  for (const Case& c :
       {Case{ScreenStates::kMainMenu,
             false,
             WindowKinds::kNone,
             {Opened(WindowKinds::kQuitQuestion)}},
        Case{ScreenStates::kHighScores,
             false,
             WindowKinds::kNone,
             {Opened(WindowKinds::kQuitQuestion)}},
        Case{
            ScreenStates::kRace, false, WindowKinds::kNone, {Opened(WindowKinds::kFinishQuestion)}},
        Case{ScreenStates::kRace, true, WindowKinds::kNone, {Opened(WindowKinds::kQuitQuestion)}},
        Case{ScreenStates::kRace,
             false,
             WindowKinds::kPause,
             {Opened(WindowKinds::kFinishQuestion)}},
        Case{ScreenStates::kRace, false, WindowKinds::kTimeOver, {}},
        Case{ScreenStates::kRace, false, WindowKinds::kNameEntry, {}},
        Case{ScreenStates::kRace, true, WindowKinds::kGameOver, {}}}) {
    SCOPED_TRACE(testing::Message() << ToInt(c.screen) << " " << int{ToInt(c.window)});
    HeadlessGame game;
    ScreenRecorder rec(game.Form());
    game.Form().ScreenState = c.screen;
    game.Form().ShakeActive = c.shaking;
    game.Form().WindowKind = c.window;
    // The request is only queued here; one Pump delivers it to the form.
    game.Events().Simple(PlatformEvent::Kind::CloseRequest);
    game.Pump(1);
    EXPECT_EQ(rec.Matching("Open"), c.expected);
    EXPECT_FALSE(game.Form().Terminated);  // the window never closes this way
  }
}

// The callback records the minimize count at the moment a window opens. A count of 0 shows the
// pause window opened before the window was minimized.
TEST(Minimize, PausesARaceBeforeTheWindowGoes) {
  for (ScreenStates screen : {ScreenStates::kMainMenu, ScreenStates::kRace, ScreenStates::kHelp}) {
    SCOPED_TRACE(ToInt(screen));
    HeadlessGame game;
    ScreenRecorder screens(game.Form());
    Calls opened;
    int minimizedWhenPaused = -1;
    // Swapping in WatchedWindows makes the opening observable, while ScreenRecorder still sits on
    // the form.
    game.Form().Screens.ReplaceWindows(std::make_unique<WatchedWindows>([&](WindowKinds kind) {
      opened.push_back(Opened(kind));
      minimizedWhenPaused = game.Platform().window->MinimizeCount();
    }));
    game.Form().ScreenState = screen;
    game.Events().Simple(PlatformEvent::Kind::Minimize);
    game.Pump(1);
    EXPECT_EQ(game.Platform().window->MinimizeCount(), 1);
    if (screen == ScreenStates::kRace) {
      EXPECT_EQ(opened, (Calls{Opened(WindowKinds::kPause)}));
      EXPECT_EQ(minimizedWhenPaused, 0);
    } else {
      EXPECT_TRUE(opened.empty());
    }
  }
}

TEST(DisplayMode, FullScreenAndBackRestoresTheWindowOnce) {
  HeadlessGame game;
  game.Create();
  TMForm& form = game.Form();
  HeadlessWindow& window = *game.Platform().window;
  const WindowPlacement start = window.GetPlacement();
  // This placement differs from the start one, so its return after leaving full screen is visible.
  const WindowPlacement moved{100, 80, 800, 601, false};
  window.SetPlacement(moved);

  form.FullScreen = 1;
  ApplyDisplayMode(form);
  EXPECT_TRUE(game.Platform().display->FullScreen());
  EXPECT_TRUE(form.MDXTimer->Enabled());
  // Full screen has moved the window. If the second full-screen request recorded the placement
  // again, leaving full screen would restore this one instead of moved.
  window.SetPlacement({0, 0, 1920, 1080, false});  // what full screen does to the window
  // Asking for full screen again keeps the recorded placement.
  ApplyDisplayMode(form);

  form.FullScreen = 0;
  ApplyDisplayMode(form);
  EXPECT_FALSE(game.Platform().display->FullScreen());
  EXPECT_EQ(window.GetPlacement().X, moved.X);
  EXPECT_EQ(window.GetPlacement().Y, moved.Y);
  EXPECT_TRUE(form.MDXTimer->Enabled());

  // Restored once: another windowed switch leaves the window where the player put it.
  window.SetPlacement(start);
  ApplyDisplayMode(form);
  EXPECT_EQ(window.GetPlacement().X, start.X);
  // One display initialisation per mode change: false from Create, true for each of the two
  // full-screen requests, then false for each of the two windowed ones.
  EXPECT_EQ(game.Platform().display->InitializedModes(),
            (std::vector<bool>{false, true, true, false, false}));
}

// Create in windowed mode leaves the placement the headless window started with.
TEST(DisplayMode, StartingInWindowedModeKeepsTheCentredPlacement) {
  HeadlessGame game;
  const WindowPlacement centred = game.Platform().window->GetPlacement();
  game.Create();
  EXPECT_EQ(game.Platform().window->GetPlacement().X, centred.X);
  EXPECT_EQ(game.Platform().window->GetPlacement().Y, centred.Y);
}

// The pointer's ShowCursor calls move a show counter. Five calls in one direction push it far off,
// and the single Hide or Show that follows must still leave the cursor in the requested state.
TEST(MouseCursor, CounterLoopsForceVisibilityWhateverCameBefore) {
  HeadlessGame game;
  TMForm& form = game.Form();
  HeadlessPointer& pointer = *game.Platform().pointer;
  HideMouseCursor(form);
  HideMouseCursor(form);
  EXPECT_FALSE(pointer.Visible());
  ShowMouseCursor(form);
  EXPECT_TRUE(pointer.Visible());
  // Hidden from far up, shown from far down.
  for (int i = 0; i < 5; ++i) pointer.ShowCursor(true);
  HideMouseCursor(form);
  EXPECT_FALSE(pointer.Visible());
  for (int i = 0; i < 5; ++i) pointer.ShowCursor(false);
  ShowMouseCursor(form);
  EXPECT_TRUE(pointer.Visible());
}

// "play.url" is opened as the address it holds.
const std::string kPlayAddress = "http://example.test/play";
// An internet shortcut text with CRLF line ends, stored as raw bytes so it can be written to the
// file.
const std::string kPlayLinkText = "[InternetShortcut]\r\nURL=" + kPlayAddress + "\r\n";
const std::vector<uint8_t> kPlayLink(kPlayLinkText.begin(), kPlayLinkText.end());

// Shut down terminates in both cases. The shell opens only the address read from the file, and
// only when the file exists.
TEST(ShutDown, OpensPlayLinkOnlyWhenPresentAndEndsTheLoop) {
  for (bool present : {false, true}) {
    HeadlessGame game;
    if (present) {
      ASSERT_TRUE(game.Platform().files->WriteAtomic("play.url", kPlayLink));
    }
    ShutDown(game.Form());
    EXPECT_TRUE(game.Form().Terminated);
    EXPECT_EQ(game.Platform().shell->Opened(),
              present ? std::vector<std::string>{kPlayAddress} : std::vector<std::string>{});
  }
}

// DisplayLost returns true and saves options and table as shut down does, but the shell opens
// nothing even though play.url exists. Reading back through LoadTableAndOptions checks the saved
// pair.
TEST(DisplayLost, SavesThePairLikeShutDownButOpensNothing) {
  HeadlessGame game;
  ASSERT_TRUE(game.Platform().files->WriteAtomic("play.url", kPlayLink));
  game.Create();
  game.Form().MusicOn = false;
  game.Form().HighScores[1].Name = "Lost";
  EXPECT_TRUE(DisplayLost(game.Form(), "the window was destroyed"));
  EXPECT_TRUE(game.Platform().shell->Opened().empty());
  FrontEndState read;
  uint8_t fullScreen = 0;
  LoadTableAndOptions(read, fullScreen, *game.Platform().files);
  EXPECT_FALSE(read.MusicOn);
  EXPECT_EQ(read.HighScores[1].Name, "Lost");  // the check matched, or it would be the default
}

// The start-up reads the built archives, as the game finds them beside its executable.
void LinkGameArchives(HeadlessPlatform& hp) {
  namespace fs = std::filesystem;
  // The Data folder is made under the fake file root, and its Res is a directory symlink to the
  // built test data.
  const fs::path work = fs::path(hp.files->Root()) / "Data";
  fs::create_directories(work);
  fs::create_directory_symlink(fs::path(VONTRA_TEST_DATA_DIR) / "Res", work / "Res");
}

// Quit is queued before RunGame starts, so the loop ends at its first pump and returns 0. The
// launcher is opened with its backslash turned into a slash, before the play address.
TEST(RunGame, LoopEndsOnQuitThenLauncherThenShutDown) {
  auto hp = MakeHeadlessPlatform();
  LinkGameArchives(hp);
  // The launcher file only has to exist; two bytes are enough.
  ASSERT_TRUE(hp.files->WriteAtomic("fscommand\\qelvin.exe", {'M', 'Z'}));
  ASSERT_TRUE(hp.files->WriteAtomic("play.url", kPlayLink));
  hp.events->Simple(PlatformEvent::Kind::Quit);
  EXPECT_EQ(RunGame(hp.platform), 0);
  EXPECT_EQ(hp.window->Caption(), "Vontra");
  EXPECT_EQ(hp.shell->Opened(), (std::vector<std::string>{"fscommand/qelvin.exe", kPlayAddress}));
  // The handler saved through the form, which is gone now.
  EXPECT_FALSE(hp.window->HasDisplayLostHandler());
}

// With neither the launcher nor play.url present, shut down still runs but the shell opens
// nothing.
TEST(RunGame, NoLauncherNoLinkWhenAbsent) {
  auto hp = MakeHeadlessPlatform();
  LinkGameArchives(hp);
  hp.events->Simple(PlatformEvent::Kind::Quit);
  EXPECT_EQ(RunGame(hp.platform), 0);
  EXPECT_TRUE(hp.shell->Opened().empty());
}

}  // namespace
}  // namespace vontra
