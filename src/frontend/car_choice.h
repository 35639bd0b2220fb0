#pragma once
// Car choice beside the main menu: four cars as picture buttons; clicking one starts a game.
#include <memory>

#include "frontend/sub_screen.h"

namespace vontra {

class TCaptionSprite;

class CarChoiceScreen final : public SubScreen {
 public:
  CarChoiceScreen();
  ~CarChoiceScreen() override;
  void Open(TMForm& form, const ScreenOpening& how) override;
  void Frame(TMForm& form, int lagCount) override;
  void Click(TMForm& form, bool fromKeyboard) override;
  void Close(TMForm& form) override;

 private:
  std::unique_ptr<TCaptionSprite> background_;
};

}  // namespace vontra
