#pragma once
// The front end as the shell sees it, and the only front-end header that app/ includes: the
// screens (frontend/screen.h) as the registry finds them, the message windows, the frame and
// text operations every frame routine uses, and the static pictures the race's instruments are
// made of. Each screen is a class in its own file.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/named_states.h"
#include "frontend/screen.h"
#include "platform/events.h"
#include "sprites/image_sprite.h"

namespace vontra {

class TMForm;
class TextCanvas;
class IFontRasterizer;

// Every static picture of the front end and the HUD: backgrounds, labels, panels, the cursor.
class TCaptionSprite : public TImageSprite {
 public:
  // Created under the root at depth 3, centred on the 800 x 601 drawing control. The picture
  // comes from the race list on the race screen or when asked, else from the menu list.
  TCaptionSprite(TMForm& form, std::string_view imageName, bool fromRaceImages = false);
  // Looks the name up in the list chosen by UseRaceImages.
  void SetImageByName(std::string_view imageName);

  bool UseRaceImages = false;

 private:
  TMForm& form_;
};

// A picture at its top-left corner (x, y), from the menu list (the race list on the race screen),
// for the field of the state that owns it.
std::unique_ptr<TCaptionSprite> NewCaption(TMForm& form, std::string_view image, double x, double y,
                                           int32_t z, bool visible = true,
                                           bool fromRaceImages = false);
void EnableFrameTimer(TMForm& form, bool enabled);

// Starts a frame: black, then the sprite tree's move pass (when moveFirst) and draw pass.
void RenderScene(TMForm& form, int moveCount, bool moveFirst);
// Shows the finished frame.
void PresentFrame(TMForm& form);

// The text operations every screen uses, over the main window's canvas and frame.
void SelectFontStyle(TMForm& form, int n);
int TextWidth(TMForm& form, const std::string& text);
int TextHeight(TMForm& form, const std::string& text);
void DrawText(TMForm& form, const std::string& text, int x, int y, bool centreX);
void DrawTextAnchored(TMForm& form, const std::string& text, int x, int y, bool centreY,
                      bool centreX);

// The main window's text canvas, made and freed here so that the window needs only its name.
struct TextCanvasDeleter {
  void operator()(TextCanvas* canvas) const;
};
using TextCanvasPtr = std::unique_ptr<TextCanvas, TextCanvasDeleter>;
TextCanvasPtr NewTextCanvas(IFontRasterizer& fonts);

// The screens, found by ScreenState in the form's registry (frontend/screen_registry.h).
Screen* CurrentScreen(TMForm& form);
void OpenScreen(TMForm& form, ScreenStates state, const ScreenOpening& how);
// Opens the main menu; `rebuild` makes its sprites and starts its music again, `openArg` 3
// opens the high scores after its intro.
void OpenMainMenu(TMForm& form, bool rebuild, int openArg);

// Race.
void RaceFrame(TMForm& form, int lagCount);
// Builds the race for CarChoice and makes it the current screen.
void StartRace(TMForm& form);

// Message windows. The shell reaches them through the registry's MessageWindows, which a
// test may replace; inside the front end they call one another directly.
void OpenMessageWindow(TMForm& form, WindowKinds kind);
void MessageWindowFrame(TMForm& form, int lagCount);
void MessageWindowClick(TMForm& form);
// The questions asked over any screen (quit, clear the table): their frame replaces the
// screen's, and they answer every click.
bool WindowCoversScreen(WindowKinds kind);
// The race's windows that take a click (its questions and the name entry).
bool WindowTakesClicks(WindowKinds kind);

// The button under the pointer becomes the selection: among the open window's buttons, or
// the screen's.
void HoverSelection(TMForm& form);

}  // namespace vontra
