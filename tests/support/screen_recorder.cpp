#include "support/screen_recorder.h"

#include <memory>
#include <utility>

namespace vontra {
namespace {

class RecordingScreen final : public Screen {
 public:
  RecordingScreen(std::vector<std::string>& calls, std::string name, std::unique_ptr<Screen> real)
      : calls_(calls), name_(std::move(name)), real_(std::move(real)) {}

  void Open(TMForm&, const ScreenOpening& how) override {
    calls_.push_back("Open" + name_ + "(" + (how.Rebuild ? "true" : "false") + "," +
                     std::to_string(how.Mode) + ")");
  }
  void Frame(TMForm&, int lagCount) override {
    calls_.push_back(name_ + "Frame(" + std::to_string(lagCount) + ")");
  }
  void Click(TMForm& form, bool fromKeyboard) override {
    // The race's click only hands over to its windows (recorded below): it stays the game's.
    if (name_ == "Race") {
      real_->Click(form, fromKeyboard);
      return;
    }
    calls_.push_back(name_ + "Click(" + (fromKeyboard ? "true" : "false") + ")");
  }
  void Close(TMForm&) override { calls_.push_back("Close" + name_); }
  void KeyPress(TMForm& form, uint8_t key, bool repeat) override {
    real_->KeyPress(form, key, repeat);
  }
  void PadPress(TMForm& form, PadButton button) override { real_->PadPress(form, button); }

 private:
  std::vector<std::string>& calls_;
  std::string name_;
  std::unique_ptr<Screen> real_;
};

class RecordingWindows final : public MessageWindows {
 public:
  explicit RecordingWindows(std::vector<std::string>& calls) : calls_(calls) {}
  void Open(TMForm&, WindowKinds kind) override {
    calls_.push_back("OpenMessageWindow(" + std::to_string(ToInt(kind)) + ")");
  }
  void Frame(TMForm&, int lagCount) override {
    calls_.push_back("MessageWindowFrame(" + std::to_string(lagCount) + ")");
  }
  void Click(TMForm&) override { calls_.push_back("MessageWindowClick"); }

 private:
  std::vector<std::string>& calls_;
};

}  // namespace

ScreenRecorder::ScreenRecorder(TMForm& form) {
  const std::pair<ScreenStates, const char*> screens[] = {
      {ScreenStates::kMainMenu, "MainMenu"}, {ScreenStates::kRace, "Race"},
      {ScreenStates::kOptions, "Options"},   {ScreenStates::kHighScores, "HighScores"},
      {ScreenStates::kHelp, "Help"},         {ScreenStates::kCarChoice, "CarChoice"}};
  for (const auto& [state, name] : screens) {
    std::unique_ptr<Screen> real = form.Screens.Replace(state, nullptr);
    form.Screens.Replace(state, std::make_unique<RecordingScreen>(Calls, name, std::move(real)));
  }
  form.Screens.ReplaceWindows(std::make_unique<RecordingWindows>(Calls));
  form.SoundListener = [this](std::string_view name) {
    Calls.push_back("PlaySound(" + std::string(name) + ")");
  };
}

std::vector<std::string> ScreenRecorder::Matching(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const std::string& c : Calls) {
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  }
  return out;
}

}  // namespace vontra
