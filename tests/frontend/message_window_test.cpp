// Each message window kind opens as its row says: frame, Yes and No with the first selection,
// timer and lines (style, top, text); a question over a screen gives the screen its buttons back.
#include "frontend/message_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mform.h"
#include "frontend/front_end.h"
#include "platform/cp1251.h"
#include "support/headless_game.h"

namespace vontra {
namespace {

// One shown line of a message window, compared field by field through the defaulted operator.
struct Line {
  int style;
  int y;
  std::string text;  // UTF-8
  bool operator==(const Line&) const = default;
};

// yesSlot 11 marks a question shown over a screen; the race questions use slot 1.
struct KindCase {
  WindowKinds kind;
  bool frame;
  int yesSlot;  // 0: no buttons
  int selected;
  int timerMs;  // 0: untimed
  std::vector<Line> lines;
};

// Score 4321, player "Ann", race 1. Each opens over the one before, which closes first.
const KindCase kCases[] = {
    {WindowKinds::kLevelBanner, false, 0, 0, 2000, {{13, 268, "Уровень 1"}}},
    {WindowKinds::kPause, false, 0, 0, 0, {{13, 268, "Пауза"}}},
    {WindowKinds::kTimeOver,
     false,
     0,
     0,
     3000,
     {{13, 250, "Ваше время закончилось."}, {13, 310, "Попробуйте ещё раз!"}}},
    {WindowKinds::kFinishQuestion, true, 1, 2, 0, {{7, 257, "Закончить гонку?"}}},
    {WindowKinds::kNameEntry,
     true,
     0,
     0,
     0,
     {{12, 250, "Набрано очков 4321"}, {12, 290, "Введите ваше имя:"}, {12, 340, "Ann"}}},
    {WindowKinds::kSendQuestion,
     true,
     1,
     1,
     0,
     {{12, 240, "Отправить результат"}, {12, 275, "в мировую"}, {12, 310, "таблицу рекордов?"}}},
    {WindowKinds::kSending, true, 0, 0, 0, {{7, 280, "Отсылка..."}}},
    {WindowKinds::kQuitQuestion, true, 11, 12, 0, {{7, 257, "Выйти из игры?"}}},
    {WindowKinds::kClearQuestion,
     true,
     11,
     12,
     0,
     {{10, 240, "Очистить"}, {10, 290, "таблицу рекордов?"}}},
    // Last: closing it ends the game.
    {WindowKinds::kGameOver, false, 0, 0, 2000, {{13, 275, "Конец игры"}}},
};

// Converts each window line's text from Windows-1251 to UTF-8 so the tables can be written as
// readable text.
std::vector<Line> Shown(const TMForm& form) {
  std::vector<Line> out;
  for (const WindowLine& line : MessageWindowLines(form)) {
    out.push_back({line.Style, line.Y, Cp1251ToUtf8(line.Text)});
  }
  return out;
}

class MessageWindowKinds : public ::testing::Test {
 protected:
  // Starts a race: the intro is finished, slot 1 opens the car choice, slot 7 picks a car, then
  // the opening window is waited out within 600 ticks.
  void SetUp() override {
    game_.Create();
    ASSERT_TRUE(game_.RunUntil([&] { return F().MenuIntroPhase == 0; }, 3000));
    ASSERT_TRUE(game_.ClickSlot(1));
    ASSERT_TRUE(game_.ClickSlot(7));
    ASSERT_EQ(F().ScreenState, ScreenStates::kRace);
    ASSERT_TRUE(game_.RunUntil([&] { return F().WindowKind == WindowKinds::kNone; }, 600));
    // The score and name that the name-entry lines show.
    F().Score = 4321;
    F().PlayerName = "Ann";
  }
  TMForm& F() { return game_.Form(); }

  HeadlessGame game_;
};

TEST_F(MessageWindowKinds, EachKindOpensAsItsRowSays) {
  for (const KindCase& c : kCases) {
    SCOPED_TRACE(ToInt(c.kind));
    // Resetting the timer first shows an untimed kind leaving it at -1, not a value left over from
    // the kind before.
    F().WindowTimer = -1;
    OpenMessageWindow(F(), c.kind);
    ASSERT_EQ(F().WindowKind, c.kind);
    EXPECT_EQ(F().WindowFrame != nullptr, c.frame);
    EXPECT_EQ(WindowHasFrame(c.kind), c.frame);
    EXPECT_EQ(WindowIsQuestion(c.kind), c.yesSlot != 0);
    // Only the questions with Yes in slot 11 cover a screen.
    EXPECT_EQ(WindowCoversScreen(c.kind), c.yesSlot == 11);
    if (c.yesSlot != 0) {
      EXPECT_NE(F().WidgetSlots[c.yesSlot], nullptr);
      EXPECT_NE(F().WidgetSlots[c.yesSlot + 1], nullptr);
      EXPECT_EQ(F().ButtonCount, 2);
      EXPECT_EQ(F().FirstSelectable, c.yesSlot);
      EXPECT_EQ(F().LastSelectable, c.yesSlot + 1);
      EXPECT_EQ(F().SelectedWidget, c.selected);
    }
    EXPECT_EQ(F().WindowTimer, c.timerMs != 0 ? c.timerMs : -1);
    EXPECT_EQ(Shown(F()), c.lines);
  }
}

TEST(MessageWindowTable, OnlyTheRaceQuestionsAndNameEntryTakeTheRaceClicks) {
  for (const KindCase& c : kCases) {
    // The three windows that open during a race are the only ones that take its clicks.
    const bool takes = c.kind == WindowKinds::kFinishQuestion ||
                       c.kind == WindowKinds::kNameEntry || c.kind == WindowKinds::kSendQuestion;
    EXPECT_EQ(WindowTakesClicks(c.kind), takes) << ToInt(c.kind);
  }
  EXPECT_FALSE(WindowTakesClicks(WindowKinds::kNone));
  EXPECT_FALSE(WindowHasFrame(WindowKinds::kNone));
}

TEST_F(MessageWindowKinds, NoOverARaceQuestionKeepsTheRace) {
  OpenMessageWindow(F(), WindowKinds::kFinishQuestion);
  // Slot 2 is No for a race question whose Yes is slot 1.
  F().SelectedWidget = 2;
  MessageWindowClick(F());
  EXPECT_EQ(F().WindowKind, WindowKinds::kNone);
  EXPECT_EQ(F().ScreenState, ScreenStates::kRace);
  EXPECT_EQ(F().WidgetSlots[1], nullptr);
  // The race had no buttons before the question, and has none after No.
  EXPECT_EQ(F().ButtonCount, 0);
}

TEST_F(MessageWindowKinds, QuitQuestionOverTheRaceGivesBackItsButtonState) {
  // A distinct button state, so after No in slot 12 the check can see it restored exactly.
  F().ButtonCount = 0;
  F().SelectedWidget = 0;
  F().FirstSelectable = 3;
  F().LastSelectable = 4;
  OpenMessageWindow(F(), WindowKinds::kQuitQuestion);
  F().SelectedWidget = 12;
  MessageWindowClick(F());
  EXPECT_EQ(F().WindowKind, WindowKinds::kNone);
  EXPECT_EQ(F().WindowFrame, nullptr);
  EXPECT_EQ(F().WidgetSlots[11], nullptr);
  EXPECT_EQ(F().WidgetSlots[12], nullptr);
  EXPECT_EQ(F().ButtonCount, 0);
  EXPECT_EQ(F().SelectedWidget, 0);
  EXPECT_EQ(F().FirstSelectable, 3);
  EXPECT_EQ(F().LastSelectable, 4);
}

}  // namespace
}  // namespace vontra
