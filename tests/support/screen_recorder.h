#pragma once
// Puts a recording stand-in in the place of every screen and of the message windows, so a
// test sees exactly what the handlers dispatched, in order. A screen's key and pad handling
// stay the game's own (they decide what a key means), and the clicks they make are recorded;
// so does the race's click, which only decides whether its open window takes it. The sounds
// the game asks for are heard through the mixer's effect log.
#include <string>
#include <vector>

#include "app/mform.h"

namespace vontra {

class ScreenRecorder {
 public:
  // Installs itself into the form's registry; the form must outlive the recorder's use.
  explicit ScreenRecorder(TMForm& form);

  // "MainMenuFrame(9)", "OptionsClick(true)", "MessageWindowClick", "OpenMessageWindow(9)",
  // "PlaySound(B_Act)" ... The sounds come from the mixer's effect log, in their place among
  // the calls.
  const std::vector<std::string>& Calls();
  // Every recorded call with `prefix` at its start.
  std::vector<std::string> Matching(const std::string& prefix);
  void Clear();

  // What a stand-in hands over, after the sounds asked for before it.
  void Record(std::string call);

 private:
  void TakeSounds();

  TMForm& form_;
  std::vector<std::string> calls_;
};

}  // namespace vontra
