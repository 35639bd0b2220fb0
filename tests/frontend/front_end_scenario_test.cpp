// The front end driven as a player drives it: from FormCreate, with keys and the mouse.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/form_lifecycle.h"
#include "app/mform.h"
#include "frontend/front_end.h"
#include "frontend/help_screen.h"
#include "frontend/high_score_table.h"
#include "frontend/main_menu.h"
#include "frontend/menu_button.h"
#include "online/web_links.h"
#include "persistence/high_score_check.h"
#include "persistence/save_files.h"
#include "sprites/sprite_engine.h"
#include "support/headless_game.h"

namespace vontra {
namespace {

namespace fs = std::filesystem;

// Key codes handed to Type as typed characters.
constexpr uint8_t kEnter = 13;
constexpr uint8_t kEscape = 27;
constexpr uint8_t kBackspace = 8;

// Runs frames until the menu's opening animation has ended; returns the frames it took.
int FinishIntro(HeadlessGame& game) {
  // Runs one tick at a time until the intro phase is 0; the 3000-frame cap ends the loop if the
  // intro never finishes.
  int frames = 0;
  while (game.Form().MenuIntroPhase != 0 && frames < 3000) frames += game.RunTicks(1);
  return frames;
}

void StartAtMenu(HeadlessGame& game) {
  // Create starts the intro; clicks are ignored until it ends, so every menu test waits for it
  // first.
  game.Create();
  FinishIntro(game);
}

// Moves the mouse onto a button and clicks it, then lets one frame run.
void ClickSlot(HeadlessGame& game, int slot) {
  // Fails the test, naming the slot, when the click could not be made.
  ASSERT_TRUE(game.ClickSlot(slot)) << "slot " << slot;
}

void PressY(HeadlessGame& game) {
  // Holding Yes for one tick and then releasing for another makes a single press rather than a
  // held key.
  InputStateSet yes;
  yes.Yes = true;
  game.Hold(yes);
  game.RunTicks(1);
  game.ReleaseAll();
  game.RunTicks(1);
}

const std::vector<std::string>& Opened(HeadlessGame& game) {
  return game.Platform().shell->Opened();
}

TEST(FrontEndScenario, IntroIgnoresClicksThenTheMenuReacts) {
  HeadlessGame game;
  game.Create();
  TMForm& form = game.Form();
  EXPECT_EQ(form.ScreenState, ScreenStates::kMainMenu);
  EXPECT_EQ(form.SelectedWidget, 1);
  // The intro must still be running for the clicks below to fall inside it.
  ASSERT_NE(form.MenuIntroPhase, 0);

  // A click where the options button will stand, and Enter, both during the slide.
  game.RunTicks(5);
  game.Click(600, 200);
  game.Type(kEnter);
  game.RunTicks(1);
  // Neither the click nor Enter had any effect during the slide.
  EXPECT_EQ(form.ScreenState, ScreenStates::kMainMenu);
  EXPECT_EQ(form.WindowKind, WindowKinds::kNone);

  const int frames = FinishIntro(game);
  // The intro takes more than 64 frames.
  EXPECT_GT(frames, 64);
  // After the slide all six menu buttons line up at x 544.
  for (int slot = 1; slot <= 6; ++slot) EXPECT_EQ(form.WidgetSlots[slot]->X, 544) << slot;
  const MainMenuScreen& menu = *TheMainMenu(form);
  EXPECT_GE(menu.UpPanel()->Y, 0);
  // Both panels end inside the 600-pixel-high screen.
  EXPECT_LE(menu.DownPanel()->Y, 600 - menu.DownPanel()->Height);

  // The pointer has rested there since the slide: a click now opens the button under it.
  game.Click(600, 200);
  game.RunTicks(1);
  // The same point now lands on the options button.
  EXPECT_EQ(form.ScreenState, ScreenStates::kOptions);
}

TEST(FrontEndScenario, MenuButtonsAndSubScreenSwitches) {
  struct Case {
    const char* what;
    std::vector<int> clicks;  // main-menu or sub-screen slots, in order
    ScreenStates screen;
    WindowKinds window;
    std::string opened;  // what the desktop was asked to open, if anything
  };
  // Slot 5 opens the URL from moregames.url when clicked on the menu and the web home page when
  // clicked from a sub-screen; clicking a sub-screen's own menu slot again goes back to the menu.
  const Case cases[] = {
      {"start opens the car choice", {1}, ScreenStates::kCarChoice, WindowKinds::kNone, ""},
      {"options", {2}, ScreenStates::kOptions, WindowKinds::kNone, ""},
      {"high scores", {3}, ScreenStates::kHighScores, WindowKinds::kNone, ""},
      {"help", {4}, ScreenStates::kHelp, WindowKinds::kNone, ""},
      {"more games from the menu",
       {5},
       ScreenStates::kMainMenu,
       WindowKinds::kNone,
       "http://more.test/games"},
      {"exit asks", {6}, ScreenStates::kMainMenu, WindowKinds::kQuitQuestion, ""},
      {"own button leaves car choice", {1, 1}, ScreenStates::kMainMenu, WindowKinds::kNone, ""},
      {"own button leaves options", {2, 2}, ScreenStates::kMainMenu, WindowKinds::kNone, ""},
      {"own button leaves high scores", {3, 3}, ScreenStates::kMainMenu, WindowKinds::kNone, ""},
      {"own button leaves help", {4, 4}, ScreenStates::kMainMenu, WindowKinds::kNone, ""},
      {"high scores from options", {2, 3}, ScreenStates::kHighScores, WindowKinds::kNone, ""},
      {"options from help", {4, 2}, ScreenStates::kOptions, WindowKinds::kNone, ""},
      {"car choice from high scores", {3, 1}, ScreenStates::kCarChoice, WindowKinds::kNone, ""},
      {"help from car choice", {1, 4}, ScreenStates::kHelp, WindowKinds::kNone, ""},
      {"web home page from a sub-screen",
       {2, 5},
       ScreenStates::kMainMenu,
       WindowKinds::kNone,
       WebHomePage()},
      {"exit from a sub-screen asks",
       {4, 6},
       ScreenStates::kMainMenu,
       WindowKinds::kQuitQuestion,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessGame game;
    // Writes the shortcut file that gives menu slot 5 its URL.
    const std::string link = "[InternetShortcut]\r\nURL=http://more.test/games\r\n";
    ASSERT_TRUE(game.Platform().files->WriteAtomic("moregames.url", {link.begin(), link.end()}));
    StartAtMenu(game);
    // The sprite count after the intro is the baseline a return to the menu must match.
    const int menuSprites = game.Form().MDXSpriteEngine->Root().SpriteCount;
    for (int slot : c.clicks) ClickSlot(game, slot);
    TMForm& form = game.Form();
    EXPECT_EQ(form.ScreenState, c.screen);
    EXPECT_EQ(form.WindowKind, c.window);
    if (c.opened.empty()) {
      EXPECT_TRUE(Opened(game).empty());
    } else {
      EXPECT_EQ(Opened(game), std::vector<std::string>{c.opened});
    }
    if (c.screen == ScreenStates::kMainMenu) {
      // Back on the menu: the sub-screen's buttons are gone, the six stay.
      for (int slot = 7; slot <= 10; ++slot) EXPECT_EQ(form.WidgetSlots[slot], nullptr);
      for (int slot = 1; slot <= 6; ++slot) EXPECT_NE(form.WidgetSlots[slot], nullptr);
      // And so are its pictures: the menu stands as it stood.
      if (c.window == WindowKinds::kNone) {
        EXPECT_EQ(form.MDXSpriteEngine->Root().SpriteCount, menuSprites);
      }
    }
  }
}

TEST(FrontEndScenario, EscapeEnterAndBackspace) {
  struct Case {
    const char* what;
    int openSlot;  // 0: stay on the menu
    uint8_t key;
    ScreenStates screen;
  };
  const Case cases[] = {
      {"Escape on the menu does nothing", 0, kEscape, ScreenStates::kMainMenu},
      {"Backspace on the menu clicks the selection", 0, kBackspace, ScreenStates::kCarChoice},
      {"Enter on the menu clicks the selection", 0, kEnter, ScreenStates::kCarChoice},
      {"Escape leaves help", 4, kEscape, ScreenStates::kMainMenu},
      {"Escape leaves high scores", 3, kEscape, ScreenStates::kMainMenu},
      {"Escape leaves car choice without a race", 1, kEscape, ScreenStates::kMainMenu},
      {"Escape leaves options", 2, kEscape, ScreenStates::kMainMenu},
      {"Backspace on options does nothing", 2, kBackspace, ScreenStates::kOptions},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessGame game;
    StartAtMenu(game);
    if (c.openSlot) ClickSlot(game, c.openSlot);
    game.Type(c.key);
    game.RunTicks(1);
    EXPECT_EQ(game.Form().ScreenState, c.screen);
    // No case starts a race, so the car choice stays 0.
    EXPECT_EQ(game.Form().CarChoice, 0);
  }
}

TEST(FrontEndScenario, QuitQuestionDefaultsToNoAndYesEndsTheProgram) {
  HeadlessGame game;
  StartAtMenu(game);
  TMForm& form = game.Form();
  ClickSlot(game, 6);
  ASSERT_EQ(form.WindowKind, WindowKinds::kQuitQuestion);
  // The quit question puts Yes in slot 11 and No in 12, with No selected.
  EXPECT_EQ(form.SelectedWidget, 12);
  EXPECT_NE(form.WidgetSlots[11], nullptr);

  game.Type(kEnter);  // answers with the highlighted No
  game.RunTicks(1);
  EXPECT_EQ(form.WindowKind, WindowKinds::kNone);
  EXPECT_FALSE(form.Terminated);
  // The menu comes back with the exit button still selected and its six buttons counted.
  EXPECT_EQ(form.SelectedWidget, 6);  // the menu as it was
  EXPECT_EQ(form.ButtonCount, 6);
  EXPECT_EQ(form.WidgetSlots[11], nullptr);
  EXPECT_EQ(form.WidgetSlots[12], nullptr);

  ClickSlot(game, 6);
  ASSERT_EQ(form.WindowKind, WindowKinds::kQuitQuestion);
  PressY(game);
  EXPECT_TRUE(form.Terminated);
  // Answering Yes writes the options file on the way out.
  EXPECT_TRUE(game.Platform().files->Exists(kOptionsPath));
}

TEST(FrontEndScenario, CloseBoxOnTheMenuAsksAndKeepsTheWindow) {
  HeadlessGame game;
  StartAtMenu(game);
  game.Events().Simple(PlatformEvent::Kind::CloseRequest);
  game.RunTicks(2);
  // The close box opens the quit question instead of ending the program.
  EXPECT_EQ(game.Form().WindowKind, WindowKinds::kQuitQuestion);
  EXPECT_FALSE(game.Form().Terminated);
}

TEST(FrontEndScenario, YesClearsTheTableAndTheScreenKeepsItsButtons) {
  HeadlessGame game;
  StartAtMenu(game);
  TMForm& form = game.Form();
  // A high score that will show whether the table is cleared.
  InsertResult(form, "Ann", 9999);
  ClickSlot(game, 3);
  ClickSlot(game, 7);
  ASSERT_EQ(form.WindowKind, WindowKinds::kClearQuestion);
  EXPECT_EQ(form.SelectedWidget, 12);

  PressY(game);
  EXPECT_EQ(form.WindowKind, WindowKinds::kNone);
  EXPECT_EQ(form.HighScores[1].Score, 5000);
  EXPECT_EQ(form.HighScores[1].Name, "\xCF\xF3\xF4\xE0");
  EXPECT_EQ(form.ScreenState, ScreenStates::kHighScores);
  EXPECT_EQ(form.SelectedWidget, 7);
  // Eight buttons: the menu's six plus the high-score screen's slots 7 and 8.
  EXPECT_EQ(form.ButtonCount, 8);
  EXPECT_NE(form.WidgetSlots[7], nullptr);
  EXPECT_NE(form.WidgetSlots[8], nullptr);

  // N keeps the table.
  InsertResult(form, "Bob", 7777);
  ClickSlot(game, 7);
  InputStateSet no;
  no.No = true;
  // Holding No answers the question without a release; the table keeps Bob on top.
  game.Hold(no);
  game.RunTicks(1);
  EXPECT_EQ(form.WindowKind, WindowKinds::kNone);
  EXPECT_EQ(form.HighScores[1].Name, "Bob");
}

TEST(FrontEndScenario, HighScoreScreenOpensTheWorldTable) {
  HeadlessGame game;
  StartAtMenu(game);
  ClickSlot(game, 3);
  // The high-score screen selects slot 8 first, so Enter clicks it and opens the world table page.
  EXPECT_EQ(game.Form().SelectedWidget, 8);
  game.Type(kEnter);
  game.RunTicks(1);
  EXPECT_EQ(Opened(game), std::vector<std::string>{WorldTablePage()});
  EXPECT_EQ(game.Form().ScreenState, ScreenStates::kHighScores);
}

TEST(FrontEndScenario, HelpPagesWrapAndArrowsTurnThem) {
  HeadlessGame game;
  StartAtMenu(game);
  TMForm& form = game.Form();
  ClickSlot(game, 4);
  ASSERT_EQ(form.HelpPage, 1);
  // A reference dynamic_cast throws std::bad_cast if the screen found is not a HelpScreen.
  const auto& help = dynamic_cast<const HelpScreen&>(*form.Screens.Find(ScreenStates::kHelp));
  auto iconsShown = [&help](bool shown) {
    for (int i = 0; i < HelpScreen::kIconCount; ++i) EXPECT_EQ(help.Icon(i)->Visible, shown) << i;
  };
  EXPECT_EQ(form.SelectedWidget, 8);

  ClickSlot(game, 7);  // Previous on page 1
  // Previous on page 1 wraps to page 5, and Next on page 5 wraps back to 1.
  EXPECT_EQ(form.HelpPage, 5);
  EXPECT_TRUE(help.CreditsPicture()->Visible);
  ClickSlot(game, 8);  // Next on page 5
  EXPECT_EQ(form.HelpPage, 1);
  ClickSlot(game, 8);
  EXPECT_EQ(form.HelpPage, 2);
  iconsShown(true);
  EXPECT_FALSE(help.CreditsPicture()->Visible);

  // Holds a direction for one tick, then releases for one, so it counts as a single step.
  auto tap = [&](bool right) {
    InputStateSet s;
    (right ? s.Right : s.Left) = true;
    game.Hold(s);
    game.RunTicks(1);
    game.ReleaseAll();
    game.RunTicks(1);
  };
  tap(true);  // Right on the selected Next turns the page
  EXPECT_EQ(form.HelpPage, 3);
  iconsShown(false);
  tap(false);  // Left moves to Previous first
  // With Next selected, Left first moves the selection to Previous; only a second Left turns the
  // page back.
  EXPECT_EQ(form.SelectedWidget, 7);
  EXPECT_EQ(form.HelpPage, 3);
  tap(false);
  EXPECT_EQ(form.HelpPage, 2);
}

TEST(FrontEndScenario, CarChoiceWrapsAndStartsARaceWithTheCar) {
  HeadlessGame game;
  StartAtMenu(game);
  TMForm& form = game.Form();
  ClickSlot(game, 1);
  EXPECT_EQ(form.SelectedWidget, 7);
  InputStateSet left;
  left.Left = true;
  game.Hold(left);
  game.RunTicks(1);
  game.ReleaseAll();
  // Left from slot 7 wraps to slot 10, the last of the four car buttons.
  EXPECT_EQ(form.SelectedWidget, 10);

  ClickSlot(game, 8);
  // Slot 8 gives car 2; the race starting empties every slot and removes the menu's caption and
  // panels.
  EXPECT_EQ(form.CarChoice, 2);
  for (int slot = 1; slot <= 10; ++slot) EXPECT_EQ(form.WidgetSlots[slot], nullptr) << slot;
  const MainMenuScreen& menu = *TheMainMenu(form);
  EXPECT_EQ(menu.Caption(), nullptr);
  EXPECT_EQ(menu.UpPanel(), nullptr);
  EXPECT_EQ(menu.DownPanel(), nullptr);
}

TEST(FrontEndScenario, OptionsToggleAtOnceAndTheTextFieldEdits) {
  HeadlessGame game;
  StartAtMenu(game);
  TMForm& form = game.Form();
  ClickSlot(game, 2);
  // The text field starts as seven underscores.
  ASSERT_EQ(form.ExtraText, "_______");

  ClickSlot(game, 7);
  EXPECT_EQ(form.FullScreen, 1);
  // The full-screen switch reaches the display at once, not when the screen is left.
  EXPECT_TRUE(game.Platform().display->FullScreen());
  ClickSlot(game, 8);
  EXPECT_FALSE(form.MusicOn);
  ClickSlot(game, 9);
  EXPECT_FALSE(form.SoundOn);

  ClickSlot(game, 10);
  ASSERT_TRUE(form.EditingExtraText);
  // Seven backspaces clear the seven underscores.
  for (int i = 0; i < 7; ++i) game.Type(kBackspace);
  for (uint8_t c : std::vector<uint8_t>{'Q', '1', ' ', 0xDF}) game.Type(c);
  game.Type(kEnter);  // Enter clicks the row: editing stops
  game.RunTicks(1);
  // The '1' is missing from the result, so that digit is refused by the field while Q, the space
  // and the 0xDF byte are kept.
  EXPECT_EQ(form.ExtraText, "Q \xDF");
  EXPECT_FALSE(form.EditingExtraText);

  ClickSlot(game, 10);
  // Half a second is 60 ticks here, so ticks run at 120 a second.
  game.RunTicks(60);  // the cursor shows after half a second
  EXPECT_TRUE(form.TextCursor->Visible);
  InputStateSet up;
  up.Up = true;
  game.Hold(up);  // moving the selection away ends editing
  game.RunTicks(1);
  game.ReleaseAll();
  game.RunTicks(1);
  // Up moved the selection from 10 to 9, ending the edit and hiding the cursor.
  EXPECT_EQ(form.SelectedWidget, 9);
  EXPECT_FALSE(form.EditingExtraText);
  EXPECT_FALSE(form.TextCursor->Visible);
}

// Two runs of the program in one working directory.
class RestartScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random seed and test name in the folder name keep tests and parallel runs out of each
    // other's folders.
    dir_ = fs::temp_directory_path() /
           ("vontra-frontend-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same name left behind.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Each run gets its own HeadlessGame on the same working directory, so the second run reads what
  // the first saved.
  std::unique_ptr<HeadlessGame> NewRun() {
    HeadlessGame::Options options;
    options.Platform.WorkDir = dir_.string();
    return std::make_unique<HeadlessGame>(options);
  }
  fs::path SaveFile(const char* name) const { return dir_ / "Data" / "Save" / name; }
  std::string ReadSave(const char* name) const {
    std::ifstream in(SaveFile(name), std::ios::binary);
    // Reads the whole file as bytes, CRLF line ends included.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void WriteSave(const char* name, const std::string& text) const {
    std::ofstream(SaveFile(name), std::ios::binary) << text;
  }

  fs::path dir_;
};

TEST_F(RestartScenario, OptionsAndTableSurviveARestart) {
  {
    auto run = NewRun();
    StartAtMenu(*run);
    TMForm& form = run->Form();
    // Nothing has been saved yet, so the folder does not exist.
    ASSERT_FALSE(fs::exists(dir_ / "Data" / "Save"));  // the first run has no save folder
    InsertResult(form, "\xC0\xED\xFF", 4200);
    ClickSlot(*run, 2);
    // Slot 8 turns music off; slot 10 starts editing, one Backspace removes the last underscore
    // and 'x' takes its place.
    ClickSlot(*run, 8);
    ClickSlot(*run, 10);
    run->Type(kBackspace);
    run->Type('x');
    ClickSlot(*run, 6);
    PressY(*run);
    ASSERT_TRUE(form.Terminated);
    // Calls FormDestroy on the form before the run is destroyed at the end of the scope.
    FormDestroy(form);
  }
  // The file starts with two lines of 0, matching full screen off and music off as read back
  // below.
  EXPECT_EQ(ReadSave("options").substr(0, 6), "0\r\n0\r\n");
  {
    auto run = NewRun();
    run->Create();
    TMForm& form = run->Form();
    EXPECT_EQ(form.FullScreen, 0);
    EXPECT_FALSE(form.MusicOn);
    EXPECT_TRUE(form.SoundOn);
    EXPECT_EQ(form.ExtraText, "______x");
    // The defaults run 5000, 4500, 4000, so 4200 lands in row 3.
    EXPECT_EQ(form.HighScores[3].Name, "\xC0\xED\xFF");
    EXPECT_EQ(form.HighScores[3].Score, 4200);
  }
}

TEST_F(RestartScenario, HandEditedTableIsReplacedByTheDefaults) {
  {
    auto run = NewRun();
    run->Create();
    InsertResult(run->Form(), "Ann", 4200);
    FormDestroy(run->Form());
  }
  std::string table = ReadSave("hs");
  ASSERT_NE(table.find("4200"), std::string::npos);
  // Raises the saved score without touching anything else in the file.
  table.replace(table.find("4200"), 4, "9200");
  WriteSave("hs", table);

  auto run = NewRun();
  run->Create();
  for (int row = 1; row <= 10; ++row) {
    // The edited table is rejected and the defaults come back: 5000 in row 1 down to 500 in row
    // 10.
    EXPECT_EQ(run->Form().HighScores[row].Score, 5500 - 500 * row) << row;
  }
}

TEST_F(RestartScenario, CheckTextOfNamesAbKeepsThatTable) {
  fs::create_directories(SaveFile("hs").parent_path());
  std::string table;
  for (int row = 0; row < 10; ++row) table += "AB\r\n0\r\n0\r\n0\r\n";
  WriteSave("hs", table);
  // The options file's last line carries the two bytes that this table of AB names is accepted
  // with.
  WriteSave("options", "0\r\n1\r\n1\r\n_______\r\n\xEA\x74\r\n");  // bytes 234 and 116

  auto run = NewRun();
  run->Create();
  EXPECT_EQ(run->Form().HighScores[1].Name, "AB");
  // The table kept its AB rows and zero scores instead of being replaced by the defaults.
  EXPECT_EQ(run->Form().HighScores[10].Score, 0);
}

}  // namespace
}  // namespace vontra
