#include "frontend/message_window.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "app/display_mode.h"
#include "app/input_dispatch.h"
#include "app/mform.h"
#include "audio/sound_effects.h"
#include "frontend/font_styles.h"
#include "frontend/front_end.h"
#include "frontend/high_score_table.h"
#include "frontend/menu_button.h"
#include "frontend/race_windows.h"
#include "frontend/screen_parts.h"
#include "frontend/text_canvas.h"
#include "frontend/text_fit.h"
#include "frontend/widget_slots.h"
#include "persistence/save_pair.h"
#include "platform/cp1251.h"
#include "player/race_context.h"

namespace vontra {
namespace {

constexpr int kTextCentreX = 399;
// The frame picture at x 192 is 416 wide, with a border inside it.
constexpr int kFrameLeft = 192;
constexpr int kFrameWidth = 416;
constexpr int kFrameBorder = 16;
// The race's carriageway runs from x 167 to 620, kerbs and edge lines included; a message
// stays between the edge lines.
constexpr int kCarriagewayLeft = 167;
constexpr int kCarriagewayRight = 620;
constexpr int kKerbMargin = 8;

// Yes and No: the race's questions put them in slots 1 and 2, the menus' questions in 11 and
// 12 so that the screen's own buttons stay where they are (and come back when it closes).
enum class YesNo : uint8_t { kNone, kRace, kMenu };

struct LineRow {
  int Style = 0;  // 0: no line
  int Y = 0;
  std::string_view Text;
  std::string (*Tail)(const TMForm&) = nullptr;  // what follows the fixed text
};

// One kind of window. The hooks are for what only that kind does; any may be empty.
struct KindRow {
  WindowKinds Kind;
  bool Race;  // belongs to the race screen
  bool Frame;
  YesNo Buttons;
  int FirstSelection;
  std::array<LineRow, 3> Lines;
  int32_t TimerMs;  // closes itself once this much frame time has gone; 0: never
  bool StopsEngine;
  std::string_view Sound;  // started as it opens
  bool MovesWreckage;
  void (*Opened)(TMForm&);
  void (*Framed)(TMForm&);   // after the lines are drawn
  void (*TimeUp)(TMForm&);   // after it closed itself
  void (*Closing)(TMForm&);  // before its frame goes
  void (*Closed)(TMForm&);   // once no window is open
  void (*Answer)(TMForm&);   // a click, Enter, Y or N
};

std::string LevelText(const TMForm& form) {
  return std::to_string(form.Level);
}
std::string ScoreText(const TMForm& form) {
  return std::to_string(form.Score);
}
std::string NameText(const TMForm& form) {
  return form.PlayerName;
}

void HideCursorInRace(TMForm& form) {
  if (form.ScreenState == ScreenStates::kRace) HideMouseCursor(form);
}

void AnswerQuitQuestion(TMForm& form) {
  if (form.SelectedWidget == kQuestionYesSlot) {
    SaveTableAndOptions(form);
    form.Terminated = true;
  } else if (form.SelectedWidget == kQuestionNoSlot) {
    CloseMessageWindow(form);
  }
}

void AnswerClearQuestion(TMForm& form) {
  const int slot = form.SelectedWidget;
  if (slot == kQuestionYesSlot) {
    ResetHighScores(form);
    SaveTableAndOptions(form);  // on disk at once, not only at shutdown
  }
  if (slot == kQuestionYesSlot || slot == kQuestionNoSlot) CloseMessageWindow(form);
}

// clang-format off
constexpr std::array<KindRow, 10> kKinds{{
    {WindowKinds::kLevelBanner, true, false, YesNo::kNone, 0,
     {{{kStyleRaceMessage, 268, "Уровень "_w1251, LevelText}}},
     2000, false, {}, false,
     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {WindowKinds::kPause, true, false, YesNo::kNone, 0,
     {{{kStyleRaceMessage, 268, "Пауза"_w1251}}},
     0, true, {}, false,
     nullptr, PauseFrame, nullptr, nullptr, nullptr, nullptr},
    {WindowKinds::kTimeOver, true, false, YesNo::kNone, 0,
     {{{kStyleRaceMessage, 250, "Ваше время закончилось."_w1251},
       {kStyleRaceMessage, 310, "Попробуйте ещё раз!"_w1251}}},
     3000, false, "TimeOver", true,
     nullptr, nullptr, RestartLevel, nullptr, nullptr, nullptr},
    {WindowKinds::kFinishQuestion, true, true, YesNo::kRace, kRaceNoSlot,
     {{{kStyleShortQuestion, 257, "Закончить гонку?"_w1251}}},
     0, true, {}, false,
     nullptr, FinishQuestionFrame, nullptr, nullptr, nullptr, AnswerFinishQuestion},
    {WindowKinds::kNameEntry, true, true, YesNo::kNone, 0,
     {{{kStyleWindowText, 250, "Набрано очков "_w1251, ScoreText},
       {kStyleWindowText, 290, "Введите ваше имя:"_w1251},
       {kStyleWindowText, 340, {}, NameText}}},
     0, true, {}, false,
     OpenNameEntry, NameEntryFrame, nullptr, CloseNameEntry, nullptr, AnswerNameEntry},
    {WindowKinds::kSendQuestion, true, true, YesNo::kRace, kRaceYesSlot,
     {{{kStyleWindowText, 240, "Отправить результат"_w1251},
       {kStyleWindowText, 275, "в мировую"_w1251},
       {kStyleWindowText, 310, "таблицу рекордов?"_w1251}}},
     0, true, {}, false,
     nullptr, nullptr, nullptr, nullptr, nullptr, AnswerSendQuestion},
    {WindowKinds::kSending, true, true, YesNo::kNone, 0,
     {{{kStyleShortQuestion, 280, "Отсылка..."_w1251}}},
     0, false, {}, false,
     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {WindowKinds::kGameOver, true, false, YesNo::kNone, 0,
     {{{kStyleRaceMessage, 275, "Конец игры"_w1251}}},
     2000, true, "GameOver", true,
     nullptr, nullptr, nullptr, nullptr, EndGame, nullptr},
    {WindowKinds::kQuitQuestion, false, true, YesNo::kMenu, kQuestionNoSlot,
     {{{kStyleShortQuestion, 257, "Выйти из игры?"_w1251}}},
     0, false, {}, false,
     nullptr, nullptr, nullptr, HideCursorInRace, nullptr, AnswerQuitQuestion},
    {WindowKinds::kClearQuestion, false, true, YesNo::kMenu, kQuestionNoSlot,
     {{{kStyleClearQuestion, 240, "Очистить"_w1251},
       {kStyleClearQuestion, 290, "таблицу рекордов?"_w1251}}},
     0, false, {}, false,
     nullptr, nullptr, nullptr, nullptr, nullptr, AnswerClearQuestion},
}};
// clang-format on

constexpr bool RowsInKindOrder() {
  for (size_t i = 0; i < kKinds.size(); ++i) {
    if (ToInt(kKinds[i].Kind) != static_cast<int>(i) + 1) return false;
  }
  return true;
}
static_assert(RowsInKindOrder(), "the row of kind k is kKinds[k - 1]");

// The row of the kind; none for kNone.
const KindRow* RowOf(WindowKinds kind) {
  const int k = ToInt(kind);
  if (k < 1 || k > static_cast<int>(kKinds.size())) return nullptr;
  return &kKinds[static_cast<size_t>(k - 1)];
}

int YesSlot(const KindRow& row) {
  return row.Buttons == YesNo::kMenu ? kQuestionYesSlot : kRaceYesSlot;
}

void CreateYesNo(TMForm& form, int yesSlot) {
  form.WidgetSlots[yesSlot] =
      std::make_unique<TMenuButton>(form, "YesButton", "YesButton", 1, 0, 322, 391);
  form.WidgetSlots[yesSlot + 1] =
      std::make_unique<TMenuButton>(form, "NoButton", "NoButton", 1, 0, 432, 391);
  form.WidgetSlots[yesSlot]->SetZ(7);
  form.WidgetSlots[yesSlot + 1]->SetZ(7);
}

void SaveScreenButtons(TMForm& form) {
  form.SavedFirstSelectable = form.FirstSelectable;
  form.SavedLastSelectable = form.LastSelectable;
  form.SavedSelectedWidget = form.SelectedWidget;
  form.SavedButtonCount = form.ButtonCount;
}

void RestoreScreenButtons(TMForm& form) {
  form.FirstSelectable = form.SavedFirstSelectable;
  form.LastSelectable = form.SavedLastSelectable;
  form.SelectedWidget = form.SavedSelectedWidget;
  form.ButtonCount = form.SavedButtonCount;
}

void OpenYesNo(TMForm& form, const KindRow& row) {
  const int yes = YesSlot(row);
  ShowMouseCursor(form);
  if (row.Buttons == YesNo::kMenu) SaveScreenButtons(form);
  form.ButtonCount = 2;
  form.FirstSelectable = yes;
  form.LastSelectable = yes + 1;
  form.SelectedWidget = row.FirstSelection;
  CreateYesNo(form, yes);
}

void CloseYesNo(TMForm& form, const KindRow& row) {
  if (row.Buttons == YesNo::kRace) {
    FreeButtons(form);
    form.ButtonCount = 0;
    HideMouseCursor(form);
  } else if (row.Buttons == YesNo::kMenu) {
    FreeWindowButtons(form);
    RestoreScreenButtons(form);
  }
}

void MoveSlots(TMForm& form, int first, int last, int lagCount) {
  for (int slot = first; slot <= last; ++slot) {
    if (slot >= kFirstSlot && slot <= kLastSlot && form.WidgetSlots[slot])
      form.WidgetSlots[slot]->MoveSelf(lagCount);
  }
}

// Runs a timed window down; true once its time is over.
bool TimeIsUp(TMForm& form) {
  if (form.WindowTimer <= 0) return true;
  form.WindowTimer -= form.FrameTimeMs;
  return false;
}

// A question over a menu screen draws the whole frame itself, the scene twice around the
// buttons' move.
void MenuQuestionFrame(TMForm& form, int lagCount) {
  RenderScene(form, lagCount, false);
  HighlightWindowButtons(form);
  NavigateHorizontal(form, true);
  MoveSlots(form, form.FirstSelectable, form.LastSelectable, lagCount);
  RenderScene(form, lagCount, false);
  DrawMessageWindowLines(form);
  PresentFrame(form);
}

// A window of the race: the race frame goes on to draw the HUD and present.
void RaceWindowFrame(TMForm& form, const KindRow* row, int lagCount) {
  RenderScene(form, lagCount, false);
  DrawRaceUnderWindow(form);
  if (!row) return;
  if (row->Buttons == YesNo::kRace) {
    HighlightButtons(form);
    NavigateHorizontal(form, true);
    MoveSlots(form, kRaceYesSlot, kRaceNoSlot, lagCount);
  }
  DrawMessageWindowLines(form);
  if (row->MovesWreckage) MoveWreckage(form, lagCount);
  if (row->TimerMs > 0 && TimeIsUp(form)) {
    CloseMessageWindow(form);
    if (row->TimeUp) row->TimeUp(form);
    return;
  }
  if (row->Framed) row->Framed(form);
}

// Y and N answer a question at once, as a click on Yes or No.
void AnswerFromKeys(TMForm& form) {
  const KindRow* row = RowOf(form.WindowKind);
  if (!row || row->Buttons == YesNo::kNone) return;
  const int yes = YesSlot(*row);
  if (form.YesPressed) {
    form.SelectedWidget = yes;
    MDXDrawClick(form);
  } else if (form.NoPressed) {
    form.SelectedWidget = yes + 1;
    MDXDrawClick(form);
  }
}

}  // namespace

bool WindowHasFrame(WindowKinds kind) {
  const KindRow* row = RowOf(kind);
  return row && row->Frame;
}

bool WindowCoversScreen(WindowKinds kind) {
  const KindRow* row = RowOf(kind);
  return row && row->Buttons == YesNo::kMenu;
}

bool WindowTakesClicks(WindowKinds kind) {
  const KindRow* row = RowOf(kind);
  return row && row->Race && row->Answer;
}

bool WindowIsQuestion(WindowKinds kind) {
  const KindRow* row = RowOf(kind);
  return row && row->Buttons != YesNo::kNone;
}

std::vector<WindowLine> MessageWindowLines(const TMForm& form) {
  std::vector<WindowLine> lines;
  const KindRow* row = RowOf(form.WindowKind);
  if (!row) return lines;
  for (const LineRow& line : row->Lines) {
    if (line.Style == 0) continue;
    std::string text(line.Text);
    if (line.Tail) text += line.Tail(form);
    lines.push_back({line.Style, line.Y, std::move(text)});
  }
  return lines;
}

int MessageLineMaxWidth(WindowKinds kind) {
  const int left =
      WindowHasFrame(kind) ? kFrameLeft + kFrameBorder : kCarriagewayLeft + kKerbMargin;
  const int right = WindowHasFrame(kind) ? kFrameLeft + kFrameWidth - kFrameBorder
                                         : kCarriagewayRight - kKerbMargin;
  // Centred lines reach as far to each side: the nearer edge sets the width.
  return 2 * std::min(kTextCentreX - left, right - kTextCentreX);
}

void SelectWindowLineFont(TMForm& form, int style, const std::string& text) {
  SelectFontStyle(form, style);
  const int own = form.Canvas->PixelSize();
  const auto width = [&form](const std::string& t, int pixels) {
    SetFontPixelSize(form, pixels);
    return TextWidth(form, t);
  };
  SetFontPixelSize(form, FitPixelSize(width, text, own, MessageLineMaxWidth(form.WindowKind)));
}

void DrawMessageWindowLines(TMForm& form) {
  for (const WindowLine& line : MessageWindowLines(form)) {
    SelectWindowLineFont(form, line.Style, line.Text);
    DrawText(form, line.Text, kTextCentreX, line.Y, true);
  }
}

void OpenMessageWindow(TMForm& form, WindowKinds kind) {
  StopSound(form, "Shot");
  if (form.WindowKind != WindowKinds::kNone) CloseMessageWindow(form);
  form.WindowKind = kind;
  const KindRow* row = RowOf(kind);
  if (!row) return;
  if (row->Frame) form.WindowFrame = NewCaption(form, "Window", 192, 180, 6);
  if (row->StopsEngine) StopSound(form, "Engine");
  if (row->Buttons != YesNo::kNone) OpenYesNo(form, *row);
  if (!row->Sound.empty()) RacePlaySound(form, row->Sound);
  if (row->TimerMs > 0) form.WindowTimer = row->TimerMs;
  if (row->Opened) row->Opened(form);
}

void CloseMessageWindow(TMForm& form) {
  const WindowKinds kind = form.WindowKind;
  if (form.ScreenState == ScreenStates::kRace) ResumeRaceSounds(form, kind);
  if (kind == WindowKinds::kNone) return;
  const KindRow* row = RowOf(kind);
  if (row) {
    CloseYesNo(form, *row);
    if (row->Closing) row->Closing(form);
  }
  form.WindowFrame.reset();
  form.WindowKind = WindowKinds::kNone;
  if (row && row->Closed) row->Closed(form);
}

void MessageWindowFrame(TMForm& form, int lagCount) {
  if (WindowCoversScreen(form.WindowKind)) {
    MenuQuestionFrame(form, lagCount);
  } else {
    RaceWindowFrame(form, RowOf(form.WindowKind), lagCount);
  }
  AnswerFromKeys(form);
}

void MessageWindowClick(TMForm& form) {
  const int slot = form.SelectedWidget;
  if (slot == kQuestionYesSlot || slot == kQuestionNoSlot) PlaySound(form, "B_Act");
  const KindRow* row = RowOf(form.WindowKind);
  if (!row || !row->Answer) return;
  // The race's windows answer only while the race is on screen.
  if (row->Race && form.ScreenState != ScreenStates::kRace) return;
  row->Answer(form);
}

}  // namespace vontra
