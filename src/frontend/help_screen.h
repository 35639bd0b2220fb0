#pragma once
// Help: five pages beside the main menu, turned with "Previous" and "Next"; page 5 is the
// credits page.
#include <memory>

#include "frontend/sub_screen.h"

namespace vontra {

class TCaptionSprite;

class HelpScreen final : public SubScreen {
 public:
  static constexpr int kIconCount = 8;

  HelpScreen();
  ~HelpScreen() override;
  void Open(TMForm& form, const ScreenOpening& how) override;
  void Frame(TMForm& form, int lagCount) override;
  void Click(TMForm& form, bool fromKeyboard) override;
  void Close(TMForm& form) override;

  // The bonus page's icons and the credits page's picture, shown on their pages only.
  const std::unique_ptr<TCaptionSprite>& Icon(int i) const { return icons_[i]; }
  TCaptionSprite* CreditsPicture() const { return credits_.get(); }

 private:
  void ShowPagePictures(TMForm& form);

  std::unique_ptr<TCaptionSprite> background_;
  std::unique_ptr<TCaptionSprite> icons_[kIconCount];
  std::unique_ptr<TCaptionSprite> credits_;
};

void DrawHelpPage(TMForm& form);

}  // namespace vontra
