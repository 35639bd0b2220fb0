// vontra-verify's judgement on a session recorded as the desktop game records it, and on the
// same recording changed after it was made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>

#include "platform/recording/recording_file.h"
#include "platform/recording/verify_session.h"
#include "support/session_play.h"

namespace vontra {
namespace {

class SessionVerify : public testing::Test {
 protected:
  static void SetUpTestSuite() { played_ = new PlayedSession(PlayRecordedSession({})); }
  static void TearDownTestSuite() {
    delete played_;
    played_ = nullptr;
  }
  static const PlayedSession& Played() { return *played_; }
  static std::string Text() { return RecordingText(played_->File); }
  static std::vector<uint8_t> Pack(const std::string& text) { return PackRecording(text); }
  static Verdict Verify(const std::vector<uint8_t>& file, int64_t maxFrames = 2 * 60 * 60 * 60,
                        int64_t maxIdle = 30 * 60 * 60) {
    VerifyOptions options;
    options.DataFolder = TestDataFolder();
    options.MaxFrames = maxFrames;
    options.MaxIdleMenuFrames = maxIdle;
    return VerifyRecording(file, options);
  }

 private:
  static PlayedSession* played_;
};
PlayedSession* SessionVerify::played_ = nullptr;

// The text with the first line matching `pattern` replaced by `with` ($1 ... as in std::regex).
std::string ReplaceFirst(const std::string& text, const std::string& pattern,
                         const std::string& with) {
  const std::regex re(pattern, std::regex::multiline);
  std::string out = std::regex_replace(text, re, with, std::regex_constants::format_first_only);
  if (out == text) throw std::runtime_error("nothing matched " + pattern);
  return out;
}

TEST_F(SessionVerify, TheRecordedSessionVerifiesWithItsNameScoreAndEnd) {
  ASSERT_GT(Played().Score, 0);
  const Verdict v = Verify(Played().File);
  EXPECT_EQ(v.Status, "ok") << v.Reason;
  EXPECT_TRUE(v.Entered);
  EXPECT_EQ(v.Name, Played().Name);
  EXPECT_EQ(v.Score, Played().Score);
  EXPECT_EQ(v.Frames, Played().Frames);
  EXPECT_TRUE(v.EndMatches) << v.Reason;
  const std::string text = VerdictText(v);
  EXPECT_NE(text.find("status=ok\nentered=1\nname=416365\nscore=" + std::to_string(v.Score) +
                      "\nframes=" + std::to_string(v.Frames) + "\nend="),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("end_matches=1\n"), std::string::npos);

  // The game's folder that holds the data folder serves as well.
  VerifyOptions parent;
  parent.DataFolder = std::filesystem::path(TestDataFolder()).parent_path().string();
  const Verdict again = VerifyRecording(Played().File, parent);
  EXPECT_TRUE(again.EndMatches) << again.Reason;
  EXPECT_EQ(again.End, v.End);
  VerifyOptions nowhere;
  nowhere.DataFolder = "/nonexistent";
  EXPECT_THROW(VerifyRecording(Played().File, nowhere), VerifierDataError);
}

// The recording sent with the result is taken in the middle of the send question's answer,
// with the GET's outcome after its last frame, and verifies all the same.
TEST_F(SessionVerify, TheRecordingSentWithTheResultVerifies) {
  const std::string text = RecordingText(Played().Uploaded);
  const RecordedGame sent = ParseRecordedGame(text);
  EXPECT_EQ(sent.Tail.Http, std::vector<bool>{true});
  EXPECT_LT(sent.TotalFrames(), Played().Frames);
  const Verdict v = Verify(Played().Uploaded);
  EXPECT_EQ(v.Status, "ok") << v.Reason;
  EXPECT_TRUE(v.Entered);
  EXPECT_EQ(v.Name, Played().Name);
  EXPECT_EQ(v.Score, Played().Score);
  EXPECT_EQ(v.Frames, sent.TotalFrames());
  EXPECT_TRUE(v.EndMatches) << v.Reason;
}

TEST_F(SessionVerify, ChangedRecordingsDivergeOrAreRefused) {
  struct Case {
    const char* what;
    std::function<std::vector<uint8_t>()> file;
    const char* status;
    bool endMatches;
    const char* name;  // the name entered, "" for none
    const char* reason;
  };
  const std::string text = Text();
  const Case cases[] = {
      {"end checksum edited",
       [&] { return Pack(ReplaceFirst(text, "sum=[0-9a-f]{16}", "sum=0123456789abcdef")); }, "ok",
       false, "Ace", ""},
      {"one held-input line changed",
       [&] { return Pack(ReplaceFirst(text, "^hold (U[A-Z]*F) ([0-9]+)$", "hold - $2")); }, "ok",
       false, nullptr, ""},
      {"a typed letter of the name changed",
       [&] { return Pack(ReplaceFirst(text, "^char 65$", "char 66")); }, "ok", false, "Bce", ""},
      {"one clock reading late in a race",
       [&] {
         // The first clock line after the car started: its first step becomes a quarter second.
         std::string t = text;
         const size_t at = t.find("\nclock ", t.find("\nhold U"));
         const size_t number = at + 7;
         t.replace(number, t.find_first_of(" \n", number) - number, "250");
         return Pack(t);
       },
       "ok", false, nullptr, ""},
      {"cut short in the packing",
       [&] {
         auto f = Played().File;
         f.resize(f.size() / 2);
         return f;
       },
       "malformed", false, "", "cut short"},
      {"cut short in the text", [&] { return Pack(text.substr(0, text.size() / 2)); }, "malformed",
       false, "", ""},
      {"another game version",
       [&] { return Pack(ReplaceFirst(text, "^game .*$", "game 0.0-other")); }, "version", false,
       "", "made by game 0.0-other"},
      {"other data", [&] { return Pack(ReplaceFirst(text, "^data .*$", "data 00000000000000ff")); },
       "version", false, "", "made over data"},
      {"format version 3",
       [&] { return Pack(ReplaceFirst(text, "^vontra-recording 2$", "vontra-recording 3")); },
       "version", false, "", "format version 3"},
      {"garbage", [] { return std::vector<uint8_t>{0x78, 0x9c, 1, 2, 3, 4, 5}; }, "malformed",
       false, "", ""},
      {"text garbage",
       [] {
         return std::vector<uint8_t>{'h', 'i', '\n'};
       },
       "malformed", false, "", "line 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Verdict v = Verify(c.file());
    EXPECT_EQ(v.Status, c.status) << v.Reason;
    EXPECT_EQ(v.EndMatches, c.endMatches);
    if (c.name) {
      EXPECT_EQ(v.Entered, *c.name != '\0');
      if (*c.name) {
        EXPECT_EQ(v.Name, c.name);
      }
    }
    EXPECT_NE(v.Reason.find(c.reason), std::string::npos) << v.Reason;
    if (v.Status != "ok") {
      EXPECT_NE(VerdictText(v).find("reason="), std::string::npos);
    }
  }
}

TEST_F(SessionVerify, LongAndIdleSessionsStopAtTheirLimits) {
  const Verdict tooLong = Verify(Played().File, Played().Frames - 1);
  EXPECT_EQ(tooLong.Status, "limit");
  EXPECT_EQ(tooLong.Frames, 0);  // refused before replaying
  // The session opens with the menu sliding in, nothing pressed: longer than 60 frames.
  const Verdict idle = Verify(Played().File, 1000000, 60);
  EXPECT_EQ(idle.Status, "limit");
  EXPECT_NE(idle.Reason.find("idled in a menu"), std::string::npos);
  EXPECT_EQ(idle.Frames, 61);
}

// The project's own test games (version 1, no game version named) verify as the tests replay
// them: every word of the end line must come out, the pixels and the save files included.
TEST(TestGameVerify, TheProjectsHighScoreGameVerifiesAndItsChangesDoNot) {
  std::ifstream in(std::string(VONTRA_SOURCE_DIR) + "/tests/replay/recordings/high_score.txt");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(text.empty());
  VerifyOptions options;
  options.DataFolder = TestDataFolder();
  auto verify = [&](const std::string& t) {
    return VerifyRecording(std::vector<uint8_t>(t.begin(), t.end()), options);
  };

  const Verdict v = verify(text);
  EXPECT_EQ(v.Status, "ok") << v.Reason;
  EXPECT_TRUE(v.EndMatches) << v.Reason;
  EXPECT_TRUE(v.Entered);
  EXPECT_EQ(v.Name, "Pilot");
  EXPECT_EQ(v.Score, 530);
  EXPECT_EQ(v.Frames, 13374);
  EXPECT_EQ(verify(text).End, v.End);  // the end's checksum is the replay's, run after run

  struct Case {
    const char* what;
    const char* pattern;
    const char* with;
    const char* reason;
  };
  const Case cases[] = {
      {"the score claimed higher", "^(end .*) score=530 ", "$1 score=531 ",
       "score 530, expected 531"},
      {"the save files' checksum edited", "saves=[0-9a-f]{16}", "saves=0123456789abcdef", "saves "},
      {"one held-input line changed", "^hold UF 741$", "hold - 741", "the replay reached"},
      {"a field the replayer does not know",
       "^(end .*) sprites=", "$1 speed=1 sprites=", "'speed' is not a result"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Verdict changed = verify(ReplaceFirst(text, c.pattern, c.with));
    EXPECT_EQ(changed.Status, "ok");
    EXPECT_FALSE(changed.EndMatches);
    EXPECT_NE(changed.Reason.find(c.reason), std::string::npos) << changed.Reason;
  }
  // The same inputs on a clock running at half the game's speed.
  const Verdict slow = verify(ReplaceFirst(text, "^rate 60$", "rate 30"));
  EXPECT_EQ(slow.Status, "limit");
  EXPECT_NE(slow.Reason.find("30 frames per second"), std::string::npos) << slow.Reason;
  EXPECT_EQ(slow.Frames, 0);

  // Cut short before the name is typed: the score is reached, but nothing enters the table.
  std::string cut = text.substr(0, text.find("\nchar 80\n") + 1);
  int64_t frames = 0;
  const std::regex hold("^hold \\S+ ([0-9]+)$", std::regex::multiline);
  for (auto it = std::sregex_iterator(cut.begin(), cut.end(), hold); it != std::sregex_iterator();
       ++it) {
    frames += std::stoll((*it)[1]);
  }
  const Verdict unnamed = verify(cut + "end " + std::to_string(frames) + " score=530\n");
  EXPECT_EQ(unnamed.Status, "ok") << unnamed.Reason;
  EXPECT_EQ(unnamed.Frames, frames);
  EXPECT_FALSE(unnamed.Entered);
}

}  // namespace
}  // namespace vontra
