#pragma once
// Options beside the main menu: display mode, music, sound effects and a short text field
// that travels with a submitted result. Every change takes effect at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "frontend/sub_screen.h"

namespace vontra {

class TCaptionSprite;

class OptionsScreen final : public SubScreen {
 public:
  static constexpr int kRows = 4;

  OptionsScreen();
  ~OptionsScreen() override;
  void Open(TMForm& form, const ScreenOpening& how) override;
  void Frame(TMForm& form, int lagCount) override;
  void Click(TMForm& form, bool fromKeyboard) override;
  void Close(TMForm& form) override;
  // Enter clicks, Escape leaves through the menu's options button, and while the text field
  // is being edited every other character goes to it (repeats too).
  void KeyPress(TMForm& form, uint8_t key, bool repeat) override;

 private:
  void ShowLabel(TMForm& form, int row, const char* image);
  // Brings the three switch pictures in line with the switches, then draws the text field.
  void UpdateLabels(TMForm& form);
  void StartEditing(TMForm& form);
  void StopEditing(TMForm& form);
  void ExtraTextKey(TMForm& form, uint8_t key);

  std::unique_ptr<TCaptionSprite> background_;
  std::unique_ptr<TCaptionSprite> labels_[kRows];
};

// One typed character for the text field. Backspace removes the last character; a Latin
// letter is taken only while the text is at most 185 pixels wide (`width` measures it), a
// Cyrillic letter or a space always; nothing beyond ten characters; everything else dropped.
void EditExtraText(std::string& text, uint8_t ch,
                   const std::function<int(const std::string&)>& width);

}  // namespace vontra
