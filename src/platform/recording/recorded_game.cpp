/*
 * Reads and writes the text form of a game recording. The file holds a header, save files in
 * version 2, runs of frames with held input states, the events, clock readings and HTTP outcomes
 * noted before each run, then check lines and one end line. Parser walks the text once, stage by
 * stage, and throws RecordingError with the file line at the first bad line, so a recording is
 * either read whole or rejected. WriteRecordedGame produces the same lines back. RecordingBuilder
 * gathers frames into runs while a game plays, and RecordingFeeder hands them out one frame at a
 * time to the headless event and input doubles.
 */
#include "platform/recording/recorded_game.h"

#include <charconv>
#include <limits>
#include <set>
#include <sstream>

#include "platform/headless/headless_events.h"
#include "platform/headless/headless_input.h"

namespace vontra {

namespace {

// The first word of every recording; the number after it picks one of the two supported versions.
constexpr const char* kMagic = "vontra-recording";
// The held-state letters in the order HeldStatesText writes them; StateFlag must know each of
// them.
constexpr const char* kStateLetters = "UDLRPEYNF";
constexpr size_t kMaxSaveFiles = 16;
// With two hex digits per byte, a save line's data word may be up to 131072 characters long.
constexpr size_t kMaxSaveFileBytes = 65536;
constexpr int64_t kMaxFrames = 1'000'000'000;
// Only the writer uses this; the parser accepts any number of readings on a clock line.
constexpr size_t kClockPerLine = 32;
const char kHexDigits[] = "0123456789abcdef";

// Maps a held-state letter to its flag in s; any other character gives null, which States turns
// into an error.
bool* StateFlag(InputStateSet& s, char letter) {
  switch (letter) {
    case 'U':
      return &s.Up;
    case 'D':
      return &s.Down;
    case 'L':
      return &s.Left;
    case 'R':
      return &s.Right;
    case 'P':
      return &s.Pause;
    case 'E':
      return &s.Escape;
    case 'Y':
      return &s.Yes;
    case 'N':
      return &s.No;
    case 'F':
      return &s.Fire;
    default:
      return nullptr;
  }
}

struct WindowEventName {
  const char* name;
  PlatformEvent::Kind kind;
};
// The parser looks a name up here and WriteEvent looks a kind up, so a kind missing from this
// table can be neither read nor written.
constexpr WindowEventName kWindowEvents[] = {
    {"close", PlatformEvent::Kind::CloseRequest},
    {"minimize", PlatformEvent::Kind::Minimize},
    {"activate", PlatformEvent::Kind::Activate},
    {"deactivate", PlatformEvent::Kind::Deactivate},
    {"pad-unplugged", PlatformEvent::Kind::PadUnplugged},
    {"quit", PlatformEvent::Kind::Quit},  // version 2: the program was ended from outside
};

struct PadButtonName {
  const char* name;
  PadButton button;
};
// Used both ways like kWindowEvents; a PadButton absent here makes WriteEvent throw.
constexpr PadButtonName kPadButtons[] = {
    {"a", PadButton::A},
    {"b", PadButton::B},
    {"start", PadButton::Start},
    {"other", PadButton::Other},
};

// Splits on runs of whitespace, so several spaces between words count as one.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

class Parser {
 public:
  explicit Parser(const std::string& text) : text_(text) {}

  // Lines are split on '\n' and a trailing '\r' is dropped, so both line endings read the same.
  // The loop runs while pos <= size so that a last line without a newline is still read; a text
  // ending in '\n' yields one extra empty line, which is skipped.
  RecordedGame Parse() {
    size_t pos = 0;
    while (pos <= text_.size()) {
      size_t end = text_.find('\n', pos);
      if (end == std::string::npos) end = text_.size();
      std::string line = text_.substr(pos, end - pos);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // The counter advances before blank and comment lines are skipped, so error messages give
      // the line's position in the file as written.
      ++lineNo_;
      pos = end + 1;
      if (line.empty() || line[0] == '#') continue;
      if (line.find('\t') != std::string::npos) Fail("tabs are not allowed");
      const std::vector<std::string> words = Words(line);
      if (words.empty()) continue;  // a line of spaces is blank too
      Line(words);
    }
    // For example, a version-1 file that stops after its seed line is still at kRate, and a
    // version-2 file with nothing after its save lines is still at kSaves.
    if (stage_ < kInputs) Fail("the header is incomplete");
    if (!sawEnd_) Fail("the 'end' line is missing");
    return std::move(game_);
  }

 private:
  // Stages are compared by their order here, as in stage_ < kInputs, so new stages must be
  // declared in reading order.
  enum Stage { kStart, kGame, kData, kSeed, kRate, kSaves, kInputs, kChecks, kDone };

  [[noreturn]] void Fail(const std::string& message) const {
    throw RecordingError(lineNo_, message);
  }

  // from_chars takes an optional minus but no plus or spaces, and ptr != last rejects trailing
  // characters. For example, "12x" fails as not a whole number, while "-1" for the range 0..255
  // fails as out of range.
  int64_t Number(const std::string& word, int64_t min, int64_t max, const char* what) const {
    int64_t v = 0;
    const char* first = word.data();
    const char* last = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || ptr != last || word.empty()) {
      Fail(std::string(what) + " '" + word + "' is not a whole number");
    }
    if (v < min || v > max) {
      Fail(std::string(what) + " " + word + " is outside " + std::to_string(min) + ".." +
           std::to_string(max));
    }
    return v;
  }

  // min and max count the head word too, so Arity(w, 2, 2) means exactly one value; the message
  // subtracts one so that it counts values only.
  void Arity(const std::vector<std::string>& w, size_t min, size_t max) const {
    if (w.size() < min || w.size() > max) {
      Fail("'" + w[0] + "' takes " +
           (min == max ? std::to_string(min - 1)
                       : std::to_string(min - 1) + " or " + std::to_string(max - 1)) +
           " values, found " + std::to_string(w.size() - 1));
    }
  }

  // The header takes one line per stage in a fixed order. Version 1 reads magic, seed, rate;
  // version 2 reads magic, game, data, seed, then any number of save lines.
  void Line(const std::vector<std::string>& w) {
    const std::string& head = w[0];
    if (stage_ == kDone) Fail("nothing may follow the 'end' line");
    if (stage_ == kStart) {
      if (head != kMagic) Fail("a recording starts with '" + std::string(kMagic) + " 2'");
      Arity(w, 2, 2);
      const int64_t v = Number(w[1], 0, std::numeric_limits<int32_t>::max(), "version");
      // A well-formed but unknown version throws RecordingVersionError rather than the plain
      // error.
      if (v != kRecordingVersion && v != kSessionRecordingVersion) {
        throw RecordingVersionError(lineNo_, "format version " + w[1] + " is not supported");
      }
      game_.Version = static_cast<int>(v);
      stage_ = v == kRecordingVersion ? kSeed : kGame;
      return;
    }
    if (stage_ == kGame) {
      if (head != "game") Fail("'game' must follow the format line");
      Arity(w, 2, 2);
      if (w[1].size() > 64) Fail("the game's version is longer than 64 characters");
      game_.GameVersion = w[1];
      stage_ = kData;
      return;
    }
    if (stage_ == kData) {
      if (head != "data") Fail("'data' must follow 'game'");
      Arity(w, 2, 2);
      if (w[1].size() != 16 || w[1].find_first_not_of("0123456789abcdef") != std::string::npos) {
        Fail("the data hash is 16 lowercase hex digits, found '" + w[1] + "'");
      }
      game_.DataHash = w[1];
      stage_ = kSeed;
      return;
    }
    if (stage_ == kSeed) {
      if (head != "seed")
        Fail(game_.Version == 1 ? "'seed' must follow the format line"
                                : "'seed' must follow 'data'");
      Arity(w, 2, 2);
      game_.Seed = static_cast<uint32_t>(Number(w[1], 0, 0xFFFFFFFFll, "seed"));
      stage_ = game_.Version == 1 ? kRate : kSaves;
      return;
    }
    if (stage_ == kRate) {
      if (head != "rate") Fail("'rate' must follow 'seed'");
      Arity(w, 2, 2);
      game_.FrameRate = static_cast<int>(Number(w[1], 1, 1000, "frame rate"));
      stage_ = kInputs;
      return;
    }
    // The first line that is not "save" ends the save list and drops through to be read as an
    // input or a check.
    if (stage_ == kSaves) {
      if (head == "save") {
        SaveFile(w);
        return;
      }
      stage_ = kInputs;
    }
    // From here on, check and end lines are taken in any stage; Expectation moves kInputs to
    // kChecks, after which any input line fails just below.
    if (head == "check" || head == "end") {
      Expectation(w);
      return;
    }
    if (stage_ != kInputs) Fail("inputs must come before the expected results");
    Input(w);
  }

  // A save line names a path under Data\Save, followed by either "-" (Bytes is left unset) or the
  // contents in lowercase hex. For example, the data word "4142" gives the bytes 0x41 0x42.
  void SaveFile(const std::vector<std::string>& w) {
    Arity(w, 3, 3);
    if (game_.SaveFiles.size() >= kMaxSaveFiles) Fail("more than 16 save files");
    RecordedSaveFile file;
    file.Path = w[1];
    // rfind with position 0 tests only whether the path starts with the prefix.
    if (file.Path.rfind("Data\\Save\\", 0) != 0 || file.Path.size() > 200) {
      Fail("a save file lies in Data\\Save, found '" + w[1] + "'");
    }
    for (const RecordedSaveFile& other : game_.SaveFiles) {
      if (other.Path == file.Path) Fail("the save file '" + w[1] + "' is given twice");
    }
    if (w[2] != "-") {
      const std::string& hex = w[2];
      if (hex.size() % 2 != 0 || hex.size() > 2 * kMaxSaveFileBytes) {
        Fail("a save file is an even number of hex digits, at most " +
             std::to_string(kMaxSaveFileBytes) + " bytes");
      }
      std::vector<uint8_t> bytes(hex.size() / 2);
      for (size_t i = 0; i < bytes.size(); ++i) {
        const int hi = HexDigit(hex[2 * i]);
        const int lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) Fail("a save file is written in hex digits");
        bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
      }
      file.Bytes = std::move(bytes);
    }
    game_.SaveFiles.push_back(std::move(file));
  }

  // Only lowercase hex is accepted, which matches what the writer emits.
  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  }

  // Each reading is a step from the previous reading, and the total carries across every clock
  // line in the file. For example, "clock 100 5" after a running total of 1000 stores 1100 and
  // 1105.
  void Clock(const std::vector<std::string>& w) {
    if (w.size() < 2) Fail("'clock' needs at least one reading");
    for (size_t i = 1; i < w.size(); ++i) {
      const int64_t delta = Number(w[i], 0, 0xFFFFFFFFll, "clock step");
      lastClock_ += static_cast<uint64_t>(delta);
      pendingClock_.push_back(lastClock_);
    }
  }

  // Lines other than hold only collect events, clock readings and HTTP outcomes. The next hold
  // line hands them all to its run, and FeedNext pushes the events on that run's first frame.
  void Input(const std::vector<std::string>& w) {
    const std::string& head = w[0];
    PlatformEvent e;
    if (head == "hold") {
      Arity(w, 3, 3);
      RecordedRun run;
      run.Held = States(w[1]);
      run.Frames = Number(w[2], 1, 100'000'000, "frame count");
      // The limit covers the sum over all runs; going past it throws RecordingLimitError rather
      // than the plain error.
      if (game_.TotalFrames() + run.Frames > kMaxFrames) {
        throw RecordingLimitError(lineNo_, "more than " + std::to_string(kMaxFrames) + " frames");
      }
      // A moved-from vector is valid but unspecified, so each one is cleared to start the next run
      // empty.
      run.Events = std::move(pending_);
      pending_.clear();
      run.Clock = std::move(pendingClock_);
      pendingClock_.clear();
      run.Http = std::move(pendingHttp_);
      pendingHttp_.clear();
      game_.Runs.push_back(std::move(run));
      return;
    }
    if (game_.Version >= 2 && head == "clock") {
      Clock(w);
      return;
    }
    if (game_.Version >= 2 && head == "http") {
      Arity(w, 2, 2);
      // Only 0 or 1 is accepted, and it is stored as false or true.
      pendingHttp_.push_back(Number(w[1], 0, 1, "HTTP outcome") == 1);
      return;
    }
    if (head == "key-down" || head == "key-up") {
      const bool down = head == "key-down";
      Arity(w, 2, down ? 4 : 3);
      e.kind = down ? PlatformEvent::Kind::KeyDown : PlatformEvent::Kind::KeyUp;
      e.Key = static_cast<int>(Number(w[1], 0, 255, "key code"));
      // "alt", then "repeat" (a key-down only), each at most once.
      size_t i = 2;
      if (i < w.size() && w[i] == "alt") {
        e.Alt = true;
        ++i;
      }
      if (down && i < w.size() && w[i] == "repeat") {
        e.Repeat = true;
        ++i;
      }
      // Any word left over fails; for example, "key-up 65 alt repeat" fails at 'repeat', and
      // "key-down 65 repeat alt" fails at 'alt' because the order is fixed.
      if (i < w.size()) {
        Fail(std::string("a key takes only ") + (down ? "'alt' and 'repeat'" : "'alt'") +
             " after its code, found '" + w[i] + "'");
      }
    } else if (head == "char") {
      Arity(w, 2, 3);
      e.kind = PlatformEvent::Kind::Char;
      e.Char = static_cast<uint8_t>(Number(w[1], 0, 255, "character code"));
      if (w.size() == 3) {
        if (w[2] != "repeat") Fail("a character takes only 'repeat' after its code");
        e.Repeat = true;
      }
    } else if (head == "pad") {
      Arity(w, 2, 2);
      e.kind = PlatformEvent::Kind::PadPress;
      bool found = false;
      // The loop does not stop at a match, but the names are distinct, so at most one matches.
      for (const PadButtonName& n : kPadButtons) {
        if (w[1] == n.name) {
          e.Pad = n.button;
          found = true;
        }
      }
      if (!found) Fail("unknown pad button '" + w[1] + "'");
    } else if (head == "move" || head == "click") {
      Arity(w, 3, 3);
      e.kind = head == "move" ? PlatformEvent::Kind::MouseMove : PlatformEvent::Kind::MouseClick;
      e.X = static_cast<int>(Number(w[1], -100000, 100000, "x"));
      e.Y = static_cast<int>(Number(w[2], -100000, 100000, "y"));
    } else if (head == "window") {
      Arity(w, 2, 2);
      bool found = false;
      for (const WindowEventName& n : kWindowEvents) {
        if (w[1] == n.name) {
          e.kind = n.kind;
          found = true;
        }
      }
      // "quit" is read only from version 2 on; a version-1 file naming it gets the same message as
      // an unknown name.
      if (!found || (e.kind == PlatformEvent::Kind::Quit && game_.Version < 2)) {
        Fail("unknown window event '" + w[1] + "'");
      }
    } else {
      Fail("unknown line '" + head + "'");
    }
    // Remembers the line of the latest event, so a version-1 error about trailing events can point
    // at it.
    pendingLine_ = lineNo_;
    pending_.push_back(e);
  }

  // "-" means nothing is held; otherwise the letters may come in any order, each at most once. For
  // example, "RU" sets Right and Up.
  InputStateSet States(const std::string& word) const {
    InputStateSet s;
    if (word == "-") return s;
    for (char c : word) {
      bool* flag = StateFlag(s, c);
      if (!flag) {
        Fail("held states are letters of " + std::string(kStateLetters) + " or '-', found '" +
             word + "'");
      }
      if (*flag) Fail("held state '" + std::string(1, c) + "' is given twice");
      *flag = true;
    }
    return s;
  }

  // The first check or end line closes the input section.
  void Expectation(const std::vector<std::string>& w) {
    if (stage_ == kInputs) {
      if (game_.Version >= 2) {
        // A session may end between frames: what came after the last one is its tail.
        game_.Tail.Events = std::move(pending_);
        game_.Tail.Clock = std::move(pendingClock_);
        game_.Tail.Http = std::move(pendingHttp_);
        pending_.clear();
      } else if (!pending_.empty()) {
        lineNo_ = pendingLine_;
        Fail("events after the last frame belong to no frame");
      }
      stage_ = kChecks;
    }
    if (w.size() < 2) Fail("'" + w[0] + "' needs a frame number");
    RecordedCheck check;
    const int64_t total = game_.TotalFrames();
    // A session may end before its first frame (version 2).
    check.Frame = Number(w[1], game_.Version >= 2 && w[0] == "end" ? 0 : 1,
                         std::numeric_limits<int64_t>::max(), "frame");
    // Frames count from 1 across all runs; with runs of 3 and 5 frames, a check may name frames up
    // to 8.
    if (check.Frame > total) {
      Fail("frame " + w[1] + " is past the last frame " + std::to_string(total));
    }
    // Frames must strictly increase. The one exception is an end at frame 0, which the check above
    // allows only in version 2 and only when there are no runs; without the exception, the
    // starting value of lastCheck_ would reject it.
    if (check.Frame <= lastCheck_ && !(check.Frame == 0 && w[0] == "end")) {
      Fail("checks must come in ascending frame order");
    }
    lastCheck_ = check.Frame;
    std::set<std::string> keys;
    for (size_t i = 2; i < w.size(); ++i) {
      const size_t eq = w[i].find('=');
      // The name and value are split at the first '=' and must both be non-empty, so "a=", "=b"
      // and "ab" fail, while "a=b=c" gives name a and value "b=c".
      if (eq == std::string::npos || eq == 0 || eq + 1 == w[i].size()) {
        Fail("expected name=value, found '" + w[i] + "'");
      }
      std::string key = w[i].substr(0, eq);
      if (!keys.insert(key).second) Fail("'" + key + "' is given twice");
      check.Fields.emplace_back(std::move(key), w[i].substr(eq + 1));
    }
    if (w[0] == "end") {
      // The end line must sit at the last frame and name at least one result; with runs of 3 and 5
      // frames, only "end 8" with fields is accepted.
      if (check.Frame != total) {
        Fail("the end is at frame " + std::to_string(total) + ", not " + w[1]);
      }
      if (check.Fields.empty()) Fail("'end' names no results");
      game_.End = std::move(check);
      sawEnd_ = true;
      stage_ = kDone;
    } else {
      game_.Checks.push_back(std::move(check));
    }
  }

  const std::string& text_;
  RecordedGame game_;
  Stage stage_ = kStart;
  int lineNo_ = 0;
  int pendingLine_ = 0;
  // Events read since the last hold, waiting for the next hold or for the tail.
  std::vector<PlatformEvent> pending_;
  std::vector<uint64_t> pendingClock_;
  std::vector<bool> pendingHttp_;
  // The running total of clock steps across all clock lines.
  uint64_t lastClock_ = 0;
  // The frame of the latest check, 0 before any check.
  int64_t lastCheck_ = 0;
  bool sawEnd_ = false;
};

// Writes one event as the line the parser reads back; a key-up never gets "repeat" because the
// parser rejects it there.
void WriteEvent(std::ostringstream& out, const PlatformEvent& e) {
  using Kind = PlatformEvent::Kind;
  switch (e.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
      out << (e.kind == Kind::KeyDown ? "key-down " : "key-up ") << e.Key << (e.Alt ? " alt" : "")
          << (e.kind == Kind::KeyDown && e.Repeat ? " repeat" : "") << '\n';
      return;
    case Kind::Char:
      out << "char " << int(e.Char) << (e.Repeat ? " repeat" : "") << '\n';
      return;
    case Kind::PadPress:
      for (const PadButtonName& n : kPadButtons) {
        if (n.button == e.Pad) {
          out << "pad " << n.name << '\n';
          return;
        }
      }
      // Raised for a button missing from kPadButtons.
      throw std::invalid_argument("this pad button cannot be recorded");
    case Kind::MouseMove:
    case Kind::MouseClick:
      out << (e.kind == Kind::MouseMove ? "move " : "click ") << e.X << ' ' << e.Y << '\n';
      return;
    default:
      for (const WindowEventName& n : kWindowEvents) {
        if (n.kind == e.kind) {
          out << "window " << n.name << '\n';
          return;
        }
      }
      // A quit from outside is not the player's input and cannot be replayed.
      throw std::invalid_argument("this event cannot be recorded");
  }
}

// Fields are written in their stored order, separated by single spaces.
void WriteCheck(std::ostringstream& out, const char* head, const RecordedCheck& c) {
  out << head << ' ' << c.Frame;
  for (const auto& [key, value] : c.Fields) out << ' ' << key << '=' << value;
  out << '\n';
}

}  // namespace

RecordingError::RecordingError(int line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}

// Returns the first match; the parser rejects repeated names, so a parsed end has at most one.
const std::string* RecordedGame::EndField(const std::string& key) const {
  for (const auto& [k, v] : End.Fields) {
    if (k == key) return &v;
  }
  return nullptr;
}

int64_t RecordedGame::TotalFrames() const {
  int64_t total = 0;
  for (const RecordedRun& r : Runs) total += r.Frames;
  return total;
}

RecordedGame ParseRecordedGame(const std::string& text) {
  return Parser(text).Parse();
}

// Builds the letters in kStateLetters order, or "-" when nothing is held. The copy is needed
// because StateFlag takes a non-const set.
std::string HeldStatesText(const InputStateSet& held) {
  std::string s;
  InputStateSet copy = held;
  for (const char* c = kStateLetters; *c; ++c) {
    if (*StateFlag(copy, *c)) s += *c;
  }
  return s.empty() ? "-" : s;
}

// Any version at or above the session version is written as a session. A version-1 recording gets
// a rate line but no game, data, save, clock or http lines, and a session gets no rate line.
std::string WriteRecordedGame(const RecordedGame& game) {
  std::ostringstream out;
  const bool session = game.Version >= kSessionRecordingVersion;
  out << kMagic << ' ' << (session ? kSessionRecordingVersion : kRecordingVersion) << '\n';
  if (session) {
    out << "game " << game.GameVersion << '\n';
    out << "data " << game.DataHash << '\n';
  }
  out << "seed " << game.Seed << '\n';
  if (!session) out << "rate " << game.FrameRate << '\n';
  uint64_t lastClock = 0;
  // Clock readings are written as steps from lastClock, which carries across runs and the tail,
  // matching the parser's running total. For example, readings 1000 and 1016 write "clock 1000
  // 16".
  auto writeNoted = [&](const std::vector<PlatformEvent>& events,
                        const std::vector<uint64_t>& clock, const std::vector<bool>& http) {
    for (const PlatformEvent& e : events) WriteEvent(out, e);
    if (!session) return;
    for (bool answered : http) out << "http " << (answered ? 1 : 0) << '\n';
    for (size_t i = 0; i < clock.size(); ++i) {
      // A new "clock" line starts every kClockPerLine readings; for example, 40 readings give one
      // line of 32 steps and one of 8.
      out << (i % kClockPerLine == 0 ? "clock" : "") << ' ' << clock[i] - lastClock;
      if (i % kClockPerLine == kClockPerLine - 1 || i + 1 == clock.size()) out << '\n';
      lastClock = clock[i];
    }
  };
  if (session) {
    for (const RecordedSaveFile& file : game.SaveFiles) {
      out << "save " << file.Path << ' ';
      if (!file.Bytes) {
        out << '-';
      } else {
        for (uint8_t b : *file.Bytes) out << kHexDigits[b >> 4] << kHexDigits[b & 15];
      }
      out << '\n';
    }
  }
  for (const RecordedRun& run : game.Runs) {
    writeNoted(run.Events, run.Clock, run.Http);
    out << "hold " << HeldStatesText(run.Held) << ' ' << run.Frames << '\n';
  }
  // Only sessions have a tail; it goes after the last hold and before the checks, which is where
  // the parser collects it.
  if (session) writeNoted(game.Tail.Events, game.Tail.Clock, game.Tail.Http);
  for (const RecordedCheck& c : game.Checks) WriteCheck(out, "check", c);
  WriteCheck(out, "end", game.End);
  return out.str();
}

// A frame joins the last run when no events are waiting and the held states are the same; clock
// readings and HTTP outcomes alone do not start a new run. For example, three frames holding Up
// with no events give the single line "hold U 3".
void RecordingBuilder::AddFrame(const InputStateSet& held) {
  ++frames_;
  if (pending_.Events.empty() && !runs_.empty() && runs_.back().Held == held) {
    RecordedRun& run = runs_.back();
    ++run.Frames;
    run.Clock.insert(run.Clock.end(), pending_.Clock.begin(), pending_.Clock.end());
    run.Http.insert(run.Http.end(), pending_.Http.begin(), pending_.Http.end());
    pending_.Clock.clear();
    pending_.Http.clear();
    return;
  }
  RecordedRun run;
  run.Events = std::move(pending_.Events);
  run.Clock = std::move(pending_.Clock);
  run.Http = std::move(pending_.Http);
  // Resetting after the moves makes the next frame start with nothing noted.
  pending_ = RecordedTail{};
  run.Held = held;
  runs_.push_back(std::move(run));
}

// Feeds one frame: the run's events only on its first frame, and the held states on every frame.
// It returns the frame number counted from 1; at() throws std::out_of_range once every run has
// been fed.
int64_t RecordingFeeder::FeedNext(HeadlessEvents& events, HeadlessInput& input) {
  const RecordedRun& run = game_.Runs.at(run_);
  if (inRun_ == 0) {
    for (const PlatformEvent& e : run.Events) events.Push(e);
  }
  input.Set(run.Held);
  if (++inRun_ >= run.Frames) {
    ++run_;
    inRun_ = 0;
  }
  return ++frame_;
}

}  // namespace vontra
