#pragma once
// The high-score table beside the main menu, with buttons to clear it and to open the world
// table in the browser.
#include <memory>

#include "frontend/sub_screen.h"

namespace vontra {

class TCaptionSprite;

class HighScoreScreen final : public SubScreen {
 public:
  HighScoreScreen();
  ~HighScoreScreen() override;
  void Open(TMForm& form, const ScreenOpening& how) override;
  void Frame(TMForm& form, int lagCount) override;
  void Click(TMForm& form, bool fromKeyboard) override;
  void Close(TMForm& form) override;

 private:
  std::unique_ptr<TCaptionSprite> background_;
};

void DrawHighScores(TMForm& form);

}  // namespace vontra
