#include <gtest/gtest.h>

#include "app/frame_tick.h"
#include "app/frame_timer.h"
#include "support/headless_game.h"
#include "support/screen_recorder.h"

namespace vontra {
namespace {

using Calls = std::vector<std::string>;

// A race screen that notes what its frame saw.
class WatchingScreen final : public Screen {
 public:
  explicit WatchingScreen(HeadlessGame& game) : game_(game) {}
  void Open(TMForm&, const ScreenOpening&) override {}
  void Frame(TMForm& form, int lag) override {
    lags.push_back(lag);
    reads = game_.Platform().input->ReadCount();
    pause = form.PausePressed;
    frameTimeMs = form.FrameTimeMs;
  }
  void Click(TMForm&, bool) override {}
  void Close(TMForm&) override {}
  void KeyPress(TMForm&, uint8_t, bool) override {}

  std::vector<int> lags;
  int reads = -1;
  bool pause = false;
  int frameTimeMs = 0;

 private:
  HeadlessGame& game_;
};

TEST(FrameTick, InputThenFrameThenTiming) {
  HeadlessGame game;
  TMForm& form = game.Form();
  auto screen = std::make_unique<WatchingScreen>(game);
  WatchingScreen& seen = *screen;
  form.Screens.Replace(ScreenStates::kRace, std::move(screen));
  form.ScreenState = ScreenStates::kRace;
  form.FrameRate = 0;
  form.FrameTimeMs = 15;
  game.Hold({.Pause = true});
  MDXTimerTimer(form, 23);
  EXPECT_EQ(seen.lags, std::vector<int>{23});
  EXPECT_EQ(seen.reads, 1);         // the input is read before the frame
  EXPECT_TRUE(seen.pause);          // and the edge flags are ready for it
  EXPECT_EQ(seen.frameTimeMs, 15);  // the frame uses the previous tick's timing
  EXPECT_EQ(form.FrameTimeMs, 11);  // and the bookkeeping comes last
}

struct DispatchCase {
  ScreenStates screen;
  WindowKinds window;
  const char* frame;  // nullptr: no frame routine runs
};

class TickDispatch : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(TickDispatch, RunsTheFrameOfTheScreenOrOfTheOpenQuestion) {
  const DispatchCase c = GetParam();
  HeadlessGame game;
  TMForm& form = game.Form();
  ScreenRecorder rec(form);
  form.ScreenState = c.screen;
  form.WindowKind = c.window;
  form.FrameTimeMs = 40;
  MDXTimerTimer(form, 9);
  Calls expected;
  if (c.frame) expected.push_back(std::string(c.frame) + "(9)");
  EXPECT_EQ(rec.Calls(), expected);
  EXPECT_EQ(form.FrameTimeMs, 11);  // bookkeeping runs whatever was drawn
  EXPECT_EQ(form.ScreenState, c.screen);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TickDispatch,
    ::testing::Values(
        DispatchCase{ScreenStates::kCreating, WindowKinds::kNone, nullptr},
        DispatchCase{ScreenStates::kMainMenu, WindowKinds::kNone, "MainMenuFrame"},
        DispatchCase{ScreenStates::kRace, WindowKinds::kNone, "RaceFrame"},
        DispatchCase{ScreenStates::kOptions, WindowKinds::kNone, "OptionsFrame"},
        DispatchCase{ScreenStates::kHighScores, WindowKinds::kNone, "HighScoresFrame"},
        DispatchCase{ScreenStates::kHelp, WindowKinds::kNone, "HelpFrame"},
        DispatchCase{ScreenStates::kCarChoice, WindowKinds::kNone, "CarChoiceFrame"},
        // The race's own windows are drawn by the race frame.
        DispatchCase{ScreenStates::kRace, WindowKinds::kPause, "RaceFrame"},
        DispatchCase{ScreenStates::kRace, WindowKinds::kNameEntry, "RaceFrame"},
        // The two questions replace any screen's frame, the race's too.
        DispatchCase{ScreenStates::kMainMenu, WindowKinds::kQuitQuestion, "MessageWindowFrame"},
        DispatchCase{ScreenStates::kRace, WindowKinds::kQuitQuestion, "MessageWindowFrame"},
        DispatchCase{ScreenStates::kHelp, WindowKinds::kQuitQuestion, "MessageWindowFrame"},
        DispatchCase{ScreenStates::kHighScores, WindowKinds::kClearQuestion, "MessageWindowFrame"},
        DispatchCase{ScreenStates::kCreating, WindowKinds::kQuitQuestion, "MessageWindowFrame"}));

TEST(FrameTick, NoTicksWhileInactiveAndShortLagAfterReactivation) {
  HeadlessGame game;
  ScreenRecorder rec(game.Form());
  game.Create();
  game.Form().ScreenState = ScreenStates::kMainMenu;
  ASSERT_EQ(game.RunTicks(3), 3);
  game.Platform().window->SetActive(false);
  game.Events().Simple(PlatformEvent::Kind::Deactivate);
  game.Pump(50);  // half a second of idle turns
  EXPECT_EQ(game.RunTicks(1), 0);
  rec.Clear();
  game.Platform().window->SetActive(true);
  game.Events().Simple(PlatformEvent::Kind::Activate);
  ASSERT_EQ(game.RunTicks(1), 1);
  // The game goes on where it stopped: the first lag does not include the inactive time.
  ASSERT_EQ(rec.Matching("MainMenuFrame").size(), 1u);
  EXPECT_EQ(rec.Matching("MainMenuFrame")[0], "MainMenuFrame(1)");
}

TEST(FrameTick, TimerStopsWhileTheDisplayIsFinalised) {
  HeadlessGame game;
  game.Create();
  ASSERT_TRUE(game.Form().MDXTimer->Enabled());
  game.Platform().display->Finalize();
  EXPECT_FALSE(game.Form().MDXTimer->Enabled());
  EXPECT_EQ(game.RunTicks(2), 0);
  game.Platform().display->Initialize();
  EXPECT_EQ(game.RunTicks(2), 2);
}

}  // namespace
}  // namespace vontra
