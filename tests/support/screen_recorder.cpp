#include "support/screen_recorder.h"

#include <memory>
#include <utility>

#include "audio/sound_mixer.h"

namespace vontra {
namespace {

class RecordingScreen final : public Screen {
 public:
  RecordingScreen(ScreenRecorder& calls, std::string name, std::unique_ptr<Screen> real)
      : calls_(calls), name_(std::move(name)), real_(std::move(real)) {}

  // Only records: the real screen's Open never runs. A call with Rebuild set and Mode 0 on the
  // options screen reads "OpenOptions(true,0)".
  void Open(TMForm&, const ScreenOpening& how) override {
    calls_.Record("Open" + name_ + "(" + (how.Rebuild ? "true" : "false") + "," +
                  std::to_string(how.Mode) + ")");
  }
  void Frame(TMForm&, int lagCount) override {
    calls_.Record(name_ + "Frame(" + std::to_string(lagCount) + ")");
  }
  void Click(TMForm& form, bool fromKeyboard) override {
    // The race's click only hands over to its windows (recorded below): it stays the game's.
    if (name_ == "Race") {
      real_->Click(form, fromKeyboard);
      return;
    }
    // Clicks on every screen but the race are recorded and not forwarded to the real screen.
    calls_.Record(name_ + "Click(" + (fromKeyboard ? "true" : "false") + ")");
  }
  void Close(TMForm&) override { calls_.Record("Close" + name_); }
  // Forwarded so the game's own screen decides what the key means.
  void KeyPress(TMForm& form, uint8_t key, bool repeat) override {
    real_->KeyPress(form, key, repeat);
  }
  void PadPress(TMForm& form, PadButton button) override { real_->PadPress(form, button); }

 private:
  ScreenRecorder& calls_;
  std::string name_;
  // Owns the game's screen taken out of the registry; it gets the key and pad presses and, for the
  // race, the clicks.
  std::unique_ptr<Screen> real_;
};

class RecordingWindows final : public MessageWindows {
 public:
  explicit RecordingWindows(ScreenRecorder& calls) : calls_(calls) {}
  void Open(TMForm&, WindowKinds kind) override {
    calls_.Record("OpenMessageWindow(" + std::to_string(ToInt(kind)) + ")");
  }
  void Frame(TMForm&, int lagCount) override {
    calls_.Record("MessageWindowFrame(" + std::to_string(lagCount) + ")");
  }
  void Click(TMForm&) override { calls_.Record("MessageWindowClick"); }

 private:
  ScreenRecorder& calls_;
};

}  // namespace

ScreenRecorder::ScreenRecorder(TMForm& form) : form_(form) {
  const std::pair<ScreenStates, const char*> screens[] = {
      {ScreenStates::kMainMenu, "MainMenu"}, {ScreenStates::kRace, "Race"},
      {ScreenStates::kOptions, "Options"},   {ScreenStates::kHighScores, "HighScores"},
      {ScreenStates::kHelp, "Help"},         {ScreenStates::kCarChoice, "CarChoice"}};
  for (const auto& [state, name] : screens) {
    std::unique_ptr<Screen> real = form.Screens.Replace(state, nullptr);
    form.Screens.Replace(state, std::make_unique<RecordingScreen>(*this, name, std::move(real)));
  }
  form.Screens.ReplaceWindows(std::make_unique<RecordingWindows>(*this));
  form.MDXSound->KeepEffectLog();
  form.MDXSound->ClearEffectLog();
}

// Moves every logged effect into calls_ and empties the log, so no sound is taken twice.
void ScreenRecorder::TakeSounds() {
  for (const std::string& name : form_.MDXSound->EffectLog()) {
    calls_.push_back("PlaySound(" + name + ")");
  }
  form_.MDXSound->ClearEffectLog();
}

// Draining first puts sounds asked for before this call ahead of it.
void ScreenRecorder::Record(std::string call) {
  TakeSounds();
  calls_.push_back(std::move(call));
}

const std::vector<std::string>& ScreenRecorder::Calls() {
  TakeSounds();
  return calls_;
}

void ScreenRecorder::Clear() {
  TakeSounds();
  calls_.clear();
}

// rfind(prefix, 0) == 0 is a starts-with test, and an empty prefix matches every call. Going
// through Calls() takes pending sounds first, so "PlaySound(" finds them too.
std::vector<std::string> ScreenRecorder::Matching(const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& c : Calls()) {
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  }
  return out;
}

}  // namespace vontra
