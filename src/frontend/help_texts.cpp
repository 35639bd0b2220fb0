/*
 * Lays out each help page as a list of placed, styled lines sized to fit the panel. PageBuilder
 * collects the lines: Line shrinks a single line so that it ends before a right edge, and Body
 * breaks paragraphs into lines at the body style's own size and spaces them down from a top row.
 * Every width comes from the caller's StyledTextWidth, so the layout needs no canvas of its own.
 * HelpPageLines chooses the page's title and lines; a page number outside 1 to 5 gives an empty
 * list.
 */
#include "frontend/help_texts.h"

#include <algorithm>

#include "frontend/font_styles.h"
#include "frontend/text_fit.h"
#include "platform/cp1251.h"
#include "player/bonus_kinds.h"

namespace vontra {
namespace {

constexpr int kTitleStyle = kStyleHelpTitle;
constexpr int kHeadingStyle = kStyleHelpHeading;
constexpr int kBodyStyle = kStyleHelpBody;
constexpr int kCreditsTitleStyle = kStyleCreditsTitle;
constexpr int kLeft = 55;
// The title band ends left of the panel's question-mark emblem.
constexpr int kTitleRight = 455;
constexpr int kLabelGap = 8;
// Lower limit of Body's line spacing when lines must be drawn closer together.
constexpr int kSmallestBodyStep = 15;

class PageBuilder {
 public:
  explicit PageBuilder(const StyledTextWidth& width) : width_(width) {}

  // One line at (x, y), smaller if it would cross `right`.
  void Line(int style, int x, int y, std::string_view text, int right = kHelpTextRight) {
    // Fitting starts from the style's own size in pixels, with right - x as the room the line may
    // take.
    const int own = OwnPixels(style);
    const std::string line(text);
    const int pixels = FitPixelSize(At(style), line, own, right - x);
    lines_.push_back({style, x, y, line, pixels});
  }

  // Paragraphs in the body style, broken into lines that end inside the panel, one after
  // another from `top`.
  void Body(int top, std::initializer_list<std::string_view> paragraphs) {
    // Paragraphs are broken at the style's own size into lines that end at kHelpTextRight; Line
    // then fits each one again against the same edge.
    const int pixels = OwnPixels(kBodyStyle);
    std::vector<std::string> lines;
    for (std::string_view paragraph : paragraphs) {
      for (std::string& line :
           BreakIntoLines(At(kBodyStyle), std::string(paragraph), pixels, kHelpTextRight - kLeft)) {
        lines.push_back(std::move(line));
      }
    }
    // Wider faces need more lines: draw them closer rather than over the button deck.
    const int count = static_cast<int>(lines.size());
    // The normal step is kept when every line fits above kHelpTextBottom; otherwise the room is
    // shared out. For instance, 200 pixels of room and 16 lines give 200 / 16 = 12, which is
    // raised to 15. std::max(count, 1) keeps the division from being by zero.
    const int step =
        count * kHelpBodyStep <= kHelpTextBottom - top
            ? kHelpBodyStep
            : std::max(kSmallestBodyStep, (kHelpTextBottom - top) / std::max(count, 1));
    int y = top;
    for (const std::string& line : lines) {
      Line(kBodyStyle, kLeft, y, line);
      y += step;
    }
  }

  // Moves the collected lines out, so it is called once, when the page is finished.
  std::vector<HelpLine> Take() { return std::move(lines_); }

 private:
  // Point size to pixels: a style of 12 pt gives (12 * 96 + 36) / 72 = 16 pixels.
  static int OwnPixels(int style) { return PointsToPixels(kFontStyles[style].SizePt); }
  // Binds the style into a width function of (text, pixels), the form that FitPixelSize and
  // BreakIntoLines take.
  TextWidthAt At(int style) const {
    return
        [this, style](const std::string& text, int pixels) { return width_(style, pixels, text); };
  }

  // Held by reference, so the builder must not outlive the caller's width function.
  const StyledTextWidth& width_;
  std::vector<HelpLine> lines_;
};

}  // namespace

std::vector<HelpLine> HelpPageLines(int page, std::string_view homePage,
                                    const StyledTextWidth& width) {
  PageBuilder b(width);
  // Every page's title sits at y 135 and must end before kTitleRight.
  auto title = [&](std::string_view text) { b.Line(kTitleStyle, kLeft, 135, text, kTitleRight); };
  switch (page) {
    case 1:
      title("ОПИСАНИЕ ИГРЫ"_w1251);
      b.Body(180,
             {"   \"Vontra\" это захватывающая гонка-стрелялка для любителей высоких "
              "скоростей. Ты за рулем гоночной супермашины с оружием на борту. Твой путь "
              "преграждают сумасшедшие велосипедисты бросающиеся под колеса, бугры, "
              "ухабы, лужи и такие же, как и ты, автолюбители на боевых гоночных "
              "машинках. Нужно проехать все без аварий, уничтожить препятствия и "
              "финишировать первым. Не забывай про ограничения во времени и собирай "
              "бонусы!"_w1251,
              "   Думаешь, что это как семечки щелкать? Тогда садись за руль и докажи!"_w1251});
      break;
    case 2: {
      title("БОНУСЫ"_w1251);
      // Each label stands right of its icon; the left column's labels end before the right
      // column's icons.
      for (const BonusIcon& icon : BonusIcons()) {
        // An icon left of the second column belongs to the left column, so its label must end
        // kLabelGap before that column starts.
        const bool left = icon.HelpX < kHelpIconColumn2;
        // Each label starts 45 pixels right of and 5 pixels below its icon's top-left corner.
        b.Line(kHeadingStyle, icon.HelpX + 45, icon.HelpY + 5, icon.HelpLabel,
               left ? kHelpIconColumn2 - kLabelGap : kHelpTextRight);
      }
      break;
    }
    case 3:
      title("УПРАВЛЕНИЕ"_w1251);
      b.Line(kHeadingStyle, kLeft, 180, "УПРАВЛЕНИЕ В МЕНЮ"_w1251);
      b.Body(216, {"Используйте клавишы курсора или мышь чтобы перемещать курсор вверх или "
                   "вниз."_w1251,
                   "Нажмите клавишу \"Enter\" или любую кнопку мыши чтобы зайти в подменю."_w1251,
                   "Нажимайте левую или правую стрелку, \"Enter\" или любую кнопку мыши чтобы "
                   "переключить опцию."_w1251,
                   "Нажмите \"Esc\" чтобы вернуться из подменю обратно в меню."_w1251});
      break;
    case 4:
      title("УПРАВЛЕНИЕ"_w1251);
      b.Line(kHeadingStyle, kLeft, 180, "УПРАВЛЕНИЕ В ИГРЕ"_w1251);
      b.Body(216,
             {"Используйте стрелки влево/вправо для перемещения машинки влево и вправо."_w1251,
              "Используйте стрелки вверх/вних чтобы увеличить/уменьшить скорость машинки."_w1251,
              "Нажмите \"Space\" или \"Ctrl\" чтобы выстрелить."_w1251,
              "Нажмите клавишу \"Enter\" или \"Shift\" чтобы использовать мегабомбу."_w1251,
              "Для паузы в игре нажмите \"P\"."_w1251,
              "Для выхода из игры в главное меню нажмите \"Esc\"."_w1251,
              "Для смены режима экрана нажмите \"Alt\"+\"Enter\"."_w1251});
      break;
    case 5:
      title("ОБ ИГРЕ"_w1251);
      // The credits lines sit at fixed points rather than going through Body.
      b.Line(kCreditsTitleStyle, 217, 237, "Vontra");
      b.Line(kHeadingStyle, 235, 267, "Сделано командой Vontra"_w1251);
      // The home page address is laid out like any other line and is shrunk if it is too long for
      // the panel.
      b.Line(kHeadingStyle, 217, 297, homePage);
      break;
    // Any other page number gives no lines.
    default:
      break;
  }
  return b.Take();
}

}  // namespace vontra
