/*
 * Checks how the app routes input. ButtonClick and FormKeyPress are run over tables of screen,
 * window and selection states, and a ScreenRecorder on the form lists the click, frame and sound
 * routines each call reached, in order. Every case builds a fresh HeadlessGame and sets the form's
 * fields directly before one dispatch call, so no state carries from one case to the next. The
 * later tests send platform events (Alt+Enter, pad presses, mouse moves and clicks) through the
 * game's event queue or DispatchEvent, and check the form's full-screen flag, pad flag, pointer
 * position and selection.
 */
#include <gtest/gtest.h>

#include "app/frame_timer.h"
#include "app/input_dispatch.h"
#include "app/message_loop.h"
#include "support/headless_game.h"
#include "support/screen_recorder.h"

namespace vontra {
namespace {

using Calls = std::vector<std::string>;

// Every screen a player can reach, without kCreating. The Alt+Enter test crosses these with every
// window kind.
constexpr ScreenStates kAllScreens[] = {ScreenStates::kMainMenu, ScreenStates::kRace,
                                        ScreenStates::kOptions,  ScreenStates::kHighScores,
                                        ScreenStates::kHelp,     ScreenStates::kCarChoice};
// Every window kind, kNone included, so the Alt+Enter loop covers 6 × 11 = 66 screen and window
// pairs.
constexpr WindowKinds kAllWindows[] = {
    WindowKinds::kNone,         WindowKinds::kLevelBanner,    WindowKinds::kPause,
    WindowKinds::kTimeOver,     WindowKinds::kFinishQuestion, WindowKinds::kNameEntry,
    WindowKinds::kSendQuestion, WindowKinds::kSending,        WindowKinds::kGameOver,
    WindowKinds::kQuitQuestion, WindowKinds::kClearQuestion};

// One ButtonClick case: the form state to set, whether the click came from the keyboard, and the
// recorder's expected call list. An empty list means the click was dropped.
struct ClickCase {
  ScreenStates screen;
  WindowKinds window;
  // Written to SelectedWidget before the click. In the table, only the rows with 11 or 12 expect
  // PlaySound(B_Act) before the routine.
  int selected;
  bool fromKeyboard;
  Calls expected;
};

// Runs the test body once for each row of the table below.
class ButtonClickRules : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ButtonClickRules, HandsTheClickToTheWindowOrTheScreen) {
  const ClickCase& c = GetParam();
  // A new game for each row, so no earlier row's form state or recorded calls leak into this one.
  HeadlessGame game;
  TMForm& form = game.Form();
  // Attached before ButtonClick runs, so its list holds only the routines that call reached, in
  // order.
  ScreenRecorder rec(form);
  form.ScreenState = c.screen;
  form.WindowKind = c.window;
  form.SelectedWidget = c.selected;
  // The screen rows expect fromKeyboard echoed as the click routine's argument. The window rows
  // record MessageWindowClick with no argument.
  ButtonClick(form, c.fromKeyboard);
  EXPECT_EQ(rec.Calls(), c.expected);
}

// The rows cover each screen with no window, the two questions over several screens, each race
// window, and kCreating, which takes no click at all.
INSTANTIATE_TEST_SUITE_P(
    Rules, ButtonClickRules,
    ::testing::Values(
        ClickCase{ScreenStates::kMainMenu, WindowKinds::kNone, 2, false, {"MainMenuClick(false)"}},
        ClickCase{ScreenStates::kMainMenu, WindowKinds::kNone, 6, true, {"MainMenuClick(true)"}},
        ClickCase{ScreenStates::kOptions, WindowKinds::kNone, 7, false, {"OptionsClick(false)"}},
        ClickCase{
            ScreenStates::kHighScores, WindowKinds::kNone, 8, false, {"HighScoresClick(false)"}},
        ClickCase{ScreenStates::kHelp, WindowKinds::kNone, 7, true, {"HelpClick(true)"}},
        ClickCase{
            ScreenStates::kCarChoice, WindowKinds::kNone, 9, false, {"CarChoiceClick(false)"}},
        // Main-menu buttons on a sub-screen still go to the sub-screen's own routine.
        ClickCase{ScreenStates::kOptions, WindowKinds::kNone, 3, false, {"OptionsClick(false)"}},
        // The questions answer every click, with the selection sound for Yes and No.
        ClickCase{ScreenStates::kMainMenu,
                  WindowKinds::kQuitQuestion,
                  11,
                  false,
                  {"PlaySound(B_Act)", "MessageWindowClick"}},
        ClickCase{ScreenStates::kHighScores,
                  WindowKinds::kClearQuestion,
                  12,
                  true,
                  {"PlaySound(B_Act)", "MessageWindowClick"}},
        ClickCase{
            ScreenStates::kRace, WindowKinds::kQuitQuestion, 0, false, {"MessageWindowClick"}},
        ClickCase{
            ScreenStates::kOptions, WindowKinds::kQuitQuestion, 3, false, {"MessageWindowClick"}},
        // In a race only the question windows take clicks.
        ClickCase{
            ScreenStates::kRace, WindowKinds::kFinishQuestion, 1, false, {"MessageWindowClick"}},
        ClickCase{ScreenStates::kRace, WindowKinds::kNameEntry, 0, true, {"MessageWindowClick"}},
        ClickCase{
            ScreenStates::kRace, WindowKinds::kSendQuestion, 2, false, {"MessageWindowClick"}},
        ClickCase{ScreenStates::kRace, WindowKinds::kNone, 1, false, {}},
        ClickCase{ScreenStates::kRace, WindowKinds::kLevelBanner, 1, false, {}},
        ClickCase{ScreenStates::kRace, WindowKinds::kPause, 1, false, {}},
        ClickCase{ScreenStates::kRace, WindowKinds::kSending, 1, false, {}},
        ClickCase{ScreenStates::kRace, WindowKinds::kGameOver, 1, false, {}},
        // A stray Yes/No selection still sounds before the screen gets the click.
        ClickCase{ScreenStates::kMainMenu,
                  WindowKinds::kNone,
                  11,
                  false,
                  {"PlaySound(B_Act)", "MainMenuClick(false)"}},
        ClickCase{ScreenStates::kCreating, WindowKinds::kNone, 1, false, {}}));

// One FormKeyPress case. The key is a byte such as 13 (Enter), 8 (Backspace), 27 (Escape) or a
// character. The case also gives the expected calls and the selection afterwards.
struct KeyCase {
  ScreenStates screen;
  WindowKinds window;
  // Written to EditingExtraText. The options rows show that a character reaches ExtraText only
  // when this is set and the selection is 10; 9 or an unset flag leave "ab" alone.
  bool editing;
  int selected;
  uint8_t key;
  Calls expected;
  // Expected SelectedWidget after the key. Escape on a sub-screen moves it to that screen's menu
  // button: 3 for high scores, 4 for help, 1 for car choice and 2 for options.
  int selectedAfter;
  bool repeat = false;  // made by the keyboard's auto-repeat
  // The options' text field and the name entry after the key; they start as "ab" and "AB".
  std::string textAfter = "ab";
  std::string nameAfter = "AB";
};

class KeyPressRules : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyPressRules, TypedCharacterReachesTheRightPlace) {
  const KeyCase& c = GetParam();
  HeadlessGame game;
  TMForm& form = game.Form();
  ScreenRecorder rec(form);
  form.ScreenState = c.screen;
  form.WindowKind = c.window;
  form.EditingExtraText = c.editing;
  form.SelectedWidget = c.selected;
  // Fixed starting text, so the rows can check one character appended, or one removed by
  // Backspace.
  form.ExtraText = "ab";
  form.PlayerName = "AB";
  // repeat defaults to false, so only the rows at the end of the table take the held-key path.
  FormKeyPress(form, c.key, c.repeat);
  EXPECT_EQ(rec.Calls(), c.expected);
  EXPECT_EQ(form.SelectedWidget, c.selectedAfter);
  EXPECT_EQ(form.ExtraText, c.textAfter);
  EXPECT_EQ(form.PlayerName, c.nameAfter);
}

// Compare each repeat row at the end with its first-press twin above. The key and state are the
// same, but the call list is empty and the selection stays put. Only the Backspace rows still
// shorten "ab" or "AB".
INSTANTIATE_TEST_SUITE_P(
    Rules, KeyPressRules,
    ::testing::Values(
        // Main menu: Enter and Backspace click from the keyboard, Escape does nothing,
        // letters are dropped.
        KeyCase{
            ScreenStates::kMainMenu, WindowKinds::kNone, false, 3, 13, {"MainMenuClick(true)"}, 3},
        KeyCase{
            ScreenStates::kMainMenu, WindowKinds::kNone, false, 3, 8, {"MainMenuClick(true)"}, 3},
        KeyCase{ScreenStates::kMainMenu, WindowKinds::kNone, false, 3, 27, {}, 3},
        KeyCase{ScreenStates::kMainMenu, WindowKinds::kNone, false, 3, 'a', {}, 3},
        // Sub-screens: Escape selects the screen's own menu button and clicks it.
        KeyCase{ScreenStates::kHighScores,
                WindowKinds::kNone,
                false,
                7,
                27,
                {"HighScoresClick(true)"},
                3},
        KeyCase{ScreenStates::kHelp, WindowKinds::kNone, false, 8, 27, {"HelpClick(true)"}, 4},
        KeyCase{ScreenStates::kCarChoice,
                WindowKinds::kNone,
                false,
                9,
                27,
                {"CarChoiceClick(true)"},
                1},
        KeyCase{ScreenStates::kHelp, WindowKinds::kNone, false, 8, 13, {"HelpClick(true)"}, 8},
        KeyCase{
            ScreenStates::kCarChoice, WindowKinds::kNone, false, 9, 8, {"CarChoiceClick(true)"}, 9},
        // Options: Enter clicks, Escape leaves through button 2, the field gets the rest.
        KeyCase{
            ScreenStates::kOptions, WindowKinds::kNone, false, 8, 13, {"OptionsClick(false)"}, 8},
        KeyCase{
            ScreenStates::kOptions, WindowKinds::kNone, true, 10, 27, {"OptionsClick(false)"}, 2},
        KeyCase{ScreenStates::kOptions, WindowKinds::kNone, true, 10, 'x', {}, 10, false, "abx"},
        KeyCase{ScreenStates::kOptions, WindowKinds::kNone, true, 10, 8, {}, 10, false, "a"},
        KeyCase{ScreenStates::kOptions, WindowKinds::kNone, false, 10, 'x', {}, 10},
        KeyCase{ScreenStates::kOptions, WindowKinds::kNone, true, 9, 'x', {}, 9},
        KeyCase{ScreenStates::kOptions, WindowKinds::kNone, false, 10, 8, {}, 10},
        // Race: Enter answers the window; the name entry takes characters; Escape typed
        // does nothing here.
        KeyCase{ScreenStates::kRace,
                WindowKinds::kFinishQuestion,
                false,
                1,
                13,
                {"MessageWindowClick"},
                1},
        KeyCase{ScreenStates::kRace,
                WindowKinds::kNameEntry,
                false,
                0,
                0xC0,
                {},
                0,
                false,
                "ab",
                "AB\xC0"},
        KeyCase{ScreenStates::kRace, WindowKinds::kNameEntry, false, 0, 8, {}, 0, false, "ab", "A"},
        KeyCase{ScreenStates::kRace, WindowKinds::kNone, false, 0, 27, {}, 0},
        KeyCase{ScreenStates::kRace, WindowKinds::kPause, false, 0, 'p', {}, 0},
        // The quit question on the main menu: Enter answers with the highlighted button.
        KeyCase{ScreenStates::kMainMenu,
                WindowKinds::kQuitQuestion,
                false,
                12,
                13,
                {"PlaySound(B_Act)", "MessageWindowClick"},
                12},
        // A held key acts once: its repeats click, answer and leave nothing, and only type
        // again in the text fields.
        KeyCase{ScreenStates::kMainMenu, WindowKinds::kNone, false, 1, 13, {}, 1, true},
        KeyCase{ScreenStates::kMainMenu, WindowKinds::kNone, false, 1, 8, {}, 1, true},
        KeyCase{ScreenStates::kCarChoice, WindowKinds::kNone, false, 7, 13, {}, 7, true},
        KeyCase{ScreenStates::kHelp, WindowKinds::kNone, false, 8, 27, {}, 8, true},
        KeyCase{ScreenStates::kMainMenu, WindowKinds::kQuitQuestion, false, 12, 13, {}, 12, true},
        KeyCase{ScreenStates::kOptions, WindowKinds::kNone, true, 10, 13, {}, 10, true},
        KeyCase{ScreenStates::kOptions, WindowKinds::kNone, true, 10, 27, {}, 10, true},
        KeyCase{ScreenStates::kOptions, WindowKinds::kNone, true, 10, 8, {}, 10, true, "a"},
        KeyCase{ScreenStates::kRace, WindowKinds::kSendQuestion, false, 1, 13, {}, 1, true},
        KeyCase{ScreenStates::kRace, WindowKinds::kNameEntry, false, 0, 13, {}, 0, true},
        KeyCase{
            ScreenStates::kRace, WindowKinds::kNameEntry, false, 0, 8, {}, 0, true, "ab", "A"}));

// Replaces the form's message windows with one whose Click changes WindowKind. This shows whether
// FormKeyPress looks at the window again after answering it, before passing Enter on to the name
// editor.
TEST(KeyPress, EnterInNameEntryAnswersAndThenGoesToTheEditorOnlyIfStillOpen) {
  HeadlessGame game;
  TMForm& form = game.Form();
  form.ScreenState = ScreenStates::kRace;
  form.WindowKind = WindowKinds::kNameEntry;
  form.PlayerName = "AB";
  // Answering the name entry opens the send question.
  class Answering final : public MessageWindows {
   public:
    // Open and Frame do nothing here; only Click is exercised.
    void Open(TMForm&, WindowKinds) override {}
    void Frame(TMForm&, int) override {}
    void Click(TMForm& f) override {
      ++clicks;
      // After this the name entry is no longer the open window. That change is what the PlayerName
      // check below depends on.
      f.WindowKind = WindowKinds::kSendQuestion;
    }
    int clicks = 0;
  };
  // A reference is kept before ownership moves into form.Screens, so the click count can still be
  // read after the key.
  auto answering = std::make_unique<Answering>();
  Answering& windows = *answering;
  form.Screens.ReplaceWindows(std::move(answering));
  // Called with no repeat argument, so the key counts as a first press.
  FormKeyPress(form, 13);
  EXPECT_EQ(windows.clicks, 1);
  // Enter never reached the name editor after the answer.
  EXPECT_EQ(form.PlayerName, "AB");
}

// For each of the 66 pairs, Alt+Enter sent through the event queue must flip FullScreen and bring
// the display to match. The display must stay initialised with the frame timer enabled, and
// nothing may be clicked.
TEST(AltEnter, TogglesTheDisplayOnEveryScreenAndInEveryWindow) {
  HeadlessGame game;
  game.Create();
  TMForm& form = game.Form();
  ScreenRecorder rec(form);
  HeadlessDisplay& display = *game.Platform().display;
  for (ScreenStates screen : kAllScreens) {
    for (WindowKinds window : kAllWindows) {
      SCOPED_TRACE(testing::Message()
                   << "screen " << ToInt(screen) << " window " << int{ToInt(window)});
      form.ScreenState = screen;
      form.WindowKind = window;
      // Read again on each pass because each toggle carries into the next pair, so the expected
      // value alternates through the loop.
      const uint8_t before = form.FullScreen;
      rec.Clear();
      // The true argument marks Alt as held, as the key and alt pairs of the next test show. Down
      // and up are both queued, then delivered by one pump.
      game.Events().KeyDown(13, true);
      game.Events().KeyUp(13, true);
      game.Pump(1);
      // A nonzero value before must give 0, and 0 must give 1.
      EXPECT_EQ(form.FullScreen, before ? 0 : 1);
      EXPECT_EQ(display.FullScreen(), form.FullScreen == 1);
      EXPECT_TRUE(display.Initialized());
      EXPECT_TRUE(form.MDXTimer->Enabled());
      // The key only toggled the display: nothing was clicked.
      EXPECT_TRUE(rec.Matching("MessageWindowClick").empty());
      EXPECT_TRUE(rec.Matching("MainMenuClick").empty());
    }
  }
}

// FormKeyDown is called directly with Enter without Alt, then with two other keys with Alt held.
// None of the three may switch to full screen.
TEST(AltEnter, PlainEnterKeyAndAltWithOtherKeysDoNotToggle) {
  HeadlessGame game;
  game.Create();
  for (auto [key, alt] : {std::pair{13, false}, std::pair{65, true}, std::pair{18, true}}) {
    FormKeyDown(game.Form(), key, alt);
    // Checked after every call, so a toggle by an earlier pair would also fail the later ones.
    EXPECT_EQ(game.Form().FullScreen, 0);
  }
}

// One first press and five further key-downs are all queued before a single pump. Had all six
// toggled, FullScreen would end at 0, so ending at 1 shows that only the first switched.
TEST(AltEnter, AHeldAltEnterSwitchesOnce) {
  HeadlessGame game;
  game.Create();
  game.Events().KeyDown(13, true);
  for (int i = 0; i < 5; ++i) game.Events().KeyDown(13, true, true);
  game.Pump(1);
  EXPECT_EQ(game.Form().FullScreen, 1);
}

// A pad's A is Enter and B is Escape, except in the name entry, where the picker takes every
// press; any press makes the pad the input in use, and the keyboard takes that back.
TEST(PadPress, StandsForEnterAndEscapeOutsideTheNameEntry) {
  // One pad case: the form state before, the button, the expected calls and selection, and
  // PlayerName's length afterwards.
  struct Case {
    ScreenStates screen;
    WindowKinds window;
    int selected;
    PadButton button;
    Calls expected;
    int selectedAfter;
    size_t nameLength = 2;  // of "AB" after the press: the picker types and deletes
  };
  // A clicks from the keyboard, so the argument is true. B does nothing on the main menu but
  // leaves help through button 4. In the name entry A adds a letter (2 to 3), B removes one (2 to
  // 1) and Start answers the window.
  const Case cases[] = {
      {ScreenStates::kMainMenu, WindowKinds::kNone, 2, PadButton::A, {"MainMenuClick(true)"}, 2},
      {ScreenStates::kMainMenu, WindowKinds::kNone, 2, PadButton::B, {}, 2},
      {ScreenStates::kHelp, WindowKinds::kNone, 8, PadButton::B, {"HelpClick(true)"}, 4},
      {ScreenStates::kMainMenu, WindowKinds::kNone, 2, PadButton::Start, {}, 2},
      {ScreenStates::kMainMenu, WindowKinds::kNone, 2, PadButton::Other, {}, 2},
      {ScreenStates::kRace, WindowKinds::kSendQuestion, 1, PadButton::A, {"MessageWindowClick"}, 1},
      {ScreenStates::kRace, WindowKinds::kNameEntry, 0, PadButton::A, {}, 0, 3},
      {ScreenStates::kRace, WindowKinds::kNameEntry, 0, PadButton::B, {}, 0, 1},
      {ScreenStates::kRace,
       WindowKinds::kNameEntry,
       0,
       PadButton::Start,
       {"MessageWindowClick"},
       0},
      {ScreenStates::kRace, WindowKinds::kNameEntry, 0, PadButton::Other, {}, 0},
  };
  // Each row gets its own game and recorder, so no row sees another's selection, name or pad flag.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen " << ToInt(c.screen) << " window "
                                    << int{ToInt(c.window)} << " pad " << int(c.button));
    HeadlessGame game;
    TMForm& form = game.Form();
    ScreenRecorder rec(form);
    form.ScreenState = c.screen;
    form.WindowKind = c.window;
    form.SelectedWidget = c.selected;
    form.PlayerName = "AB";
    // The press goes through DispatchEvent, the same entry the platform's events use.
    PlatformEvent pad;
    pad.kind = PlatformEvent::Kind::PadPress;
    pad.Pad = c.button;
    DispatchEvent(form, pad);
    EXPECT_EQ(rec.Calls(), c.expected);
    EXPECT_EQ(form.SelectedWidget, c.selectedAfter);
    EXPECT_EQ(form.PlayerName.size(), c.nameLength);
    EXPECT_TRUE(form.PadInUse);
    // A key-down for key 16 must clear PadInUse again: a keyboard event hands input back to the
    // keyboard.
    PlatformEvent shift;
    shift.kind = PlatformEvent::Kind::KeyDown;
    shift.Key = 16;
    DispatchEvent(form, shift);
    EXPECT_FALSE(form.PadInUse);
  }
}

TEST(MouseMove, StoresThePositionAndHoversTheWindowOrTheScreen) {
  HeadlessGame game;
  TMForm& form = game.Form();
  // No button anywhere: off the buttons a screen keeps its selection and a window loses it.
  form.SelectedWidget = 5;
  form.ButtonCount = 6;
  form.FirstSelectable = 1;
  form.LastSelectable = 6;
  // The position is stored as given even though no button lies under it.
  MDXDrawMouseMove(form, 120, 340);
  EXPECT_EQ(form.MouseX, 120);
  EXPECT_EQ(form.MouseY, 340);
  EXPECT_EQ(form.SelectedWidget, 5);
  form.WindowKind = WindowKinds::kPause;
  // (0, 599) is the bottom-left pixel of the 800 by 600 area whose edges the next test probes.
  MDXDrawMouseMove(form, 0, 599);
  EXPECT_EQ(form.SelectedWidget, 0);
}

// The four points each lie just outside one edge of 800 by 600. They are moved to and clicked, and
// none may change the stored position or reach the menu. The two expected MainMenuClick calls come
// from (799, 599), the last pixel inside, and from (30, 40), which has no move before it.
TEST(MouseEvents, PositionsOffTheSurfaceAreIgnoredAndClicksSelectWhatIsUnderThem) {
  HeadlessGame game;
  TMForm& form = game.Form();
  ScreenRecorder rec(form);
  form.ScreenState = ScreenStates::kMainMenu;
  for (auto [x, y] : {std::pair{-3, 10}, std::pair{800, 10}, std::pair{5, 600}, std::pair{4, -1}}) {
    game.MoveMouse(x, y);
    game.Click(x, y);
  }
  game.MoveMouse(799, 599);
  game.Click(799, 599);  // every click hovers its point, moved to or not
  game.Click(30, 40);
  // The queued events are handled only by this pump, so every check comes after it.
  game.Pump(1);
  // The last click, not a move, set the stored position.
  EXPECT_EQ(form.MouseX, 30);
  EXPECT_EQ(form.MouseY, 40);
  EXPECT_EQ(rec.Matching("MainMenuClick").size(), 2u);
}

}  // namespace
}  // namespace vontra
