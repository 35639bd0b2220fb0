// vontra-verify's judgement on a session recorded as the desktop game records it, and on the
// same recording changed after it was made.
#include <gtest/gtest.h>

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
      {"a version-1 test recording",
       [] {
         std::ifstream in(std::string(VONTRA_SOURCE_DIR) +
                          "/tests/replay/recordings/high_score.txt");
         const std::string t((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
         return std::vector<uint8_t>(t.begin(), t.end());
       },
       "version", false, "", "version-1"},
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

}  // namespace
}  // namespace vontra
