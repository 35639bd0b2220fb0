#pragma once
// Puts a recording stand-in in the place of every screen and of the message windows, so a
// test sees exactly what the handlers dispatched, in order. A screen's key and pad handling
// stay the game's own (they decide what a key means), and the clicks they make are recorded;
// so does the race's click, which only decides whether its open window takes it.
#include <string>
#include <vector>

#include "app/mform.h"

namespace vontra {

class ScreenRecorder {
 public:
  // Installs itself into the form's registry; the form must outlive the recorder's use.
  explicit ScreenRecorder(TMForm& form);

  // "MainMenuFrame(9)", "OptionsClick(true)", "MessageWindowClick", "OpenMessageWindow(9)",
  // "PlaySound(B_Act)" ...
  std::vector<std::string> Calls;
  // Every recorded call with `prefix` at its start.
  std::vector<std::string> Matching(const std::string& prefix) const;
  void Clear() { Calls.clear(); }
};

}  // namespace vontra
