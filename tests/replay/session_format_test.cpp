// Version 2 of the recording format (real sessions): what it adds to version 1, packed files,
// and the limits a hostile file meets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/recording/recorded_game.h"
#include "platform/recording/recording_file.h"
#include "platform/recording/session_recorder.h"

namespace vontra {
namespace {

// A minimal version 2 header: the format line, the game version, a data hash of 16 lowercase hex
// digits and the seed. Each refusal case below adds one broken line to it, so each case breaks a
// single rule.
constexpr const char* kHeader = "vontra-recording 2\ngame 0.1\ndata 0123456789abcdef\nseed 9\n";

TEST(SessionFormat, KeepsClockReadingsHttpSavesAndTailThroughWritingAndPacking) {
  // Save lines come before any input line. Each carries its bytes as hex, or "-" for a file that
  // was absent. Each "hold" closes a run, and the lines after the last hold form the tail. The
  // "end" line's 3 is the total of frames held: 2 + 1.
  const std::string text = std::string(kHeader) +
                           "save Data\\Save\\hs 41420d0a\n"
                           "save Data\\Save\\options -\n"
                           "key-down 13\n"
                           "clock 1000 0\n"
                           "hold U 2\n"
                           "http 1\n"
                           "http 0\n"
                           "clock 17 0 16 0\n"
                           "hold - 1\n"
                           "char 89\n"
                           "window quit\n"
                           "clock 3\n"
                           "end 3 sum=00000000000000aa\n";
  // Parsing is expected to succeed here. Every later check reads fields of this one parsed game.
  const RecordedGame game = ParseRecordedGame(text);
  EXPECT_EQ(game.Version, 2);
  EXPECT_EQ(game.GameVersion, "0.1");
  ASSERT_EQ(game.SaveFiles.size(), 2u);
  // The hex pairs 41 42 0d 0a become one byte each, in order.
  EXPECT_EQ(*game.SaveFiles[0].Bytes, (std::vector<uint8_t>{0x41, 0x42, 0x0d, 0x0a}));
  // A "-" save keeps the file's entry but with no bytes.
  EXPECT_FALSE(game.SaveFiles[1].Bytes.has_value());
  ASSERT_EQ(game.Runs.size(), 2u);
  // The first reading is a step from zero: 0 + 1000 = 1000, then 1000 + 0 = 1000.
  EXPECT_EQ(game.Runs[0].Clock, (std::vector<uint64_t>{1000, 1000}));
  // Steps add up from the reading before, across lines.
  EXPECT_EQ(game.Runs[1].Clock, (std::vector<uint64_t>{1017, 1017, 1033, 1033}));
  // Http outcomes are kept per run, in line order.
  EXPECT_EQ(game.Runs[1].Http, (std::vector<bool>{true, false}));
  ASSERT_EQ(game.Tail.Events.size(), 2u);
  EXPECT_EQ(game.Tail.Events[1].kind, PlatformEvent::Kind::Quit);
  // Clock steps carry across runs into the tail: the last reading was 1033, so 1033 + 3 = 1036.
  EXPECT_EQ(game.Tail.Clock, (std::vector<uint64_t>{1036}));
  // EndField looks up a named field of the end line and returns its text unchanged.
  EXPECT_EQ(*game.EndField("sum"), "00000000000000aa");

  const std::string written = WriteRecordedGame(game);
  // Writing the parsed game must give back the input byte for byte, so field order and spelling
  // survive a round trip.
  EXPECT_EQ(written, text);
  const std::vector<uint8_t> packed = PackRecording(written);
  // The packed form must start with this byte and come out smaller than the text. Reading it back
  // and writing again must reproduce the text.
  EXPECT_EQ(packed[0], 0x78);
  EXPECT_LT(packed.size(), written.size());
  EXPECT_EQ(WriteRecordedGame(ReadRecordingFile(packed)), text);
  // Plain text reads as well.
  EXPECT_EQ(ReadRecordingFile(std::vector<uint8_t>(text.begin(), text.end())).TotalFrames(), 3);
}

// The text must be refused for each case. The match is on part of the message, so only the named
// rule's wording is pinned.
TEST(SessionFormat, RefusesWhatVersionTwoDoesNotAllow) {
  // what labels the trace, text is the whole recording, and message is a piece the error must
  // contain.
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  const std::string head(kHeader);
  // Version 2 drops "rate" and adds "game", "data", "save", "clock" and "http". Version 1 knows
  // neither clock lines nor the quit window event. A clock step is refused when it is negative or
  // as large as 4294967296.
  const Case cases[] = {
      {"no game line", "vontra-recording 2\nseed 9\nhold - 1\nend 1 sum=0\n", "'game' must follow"},
      {"short data hash", "vontra-recording 2\ngame 1\ndata 12ab\nseed 9\nhold - 1\nend 1 s=1\n",
       "16 lowercase hex"},
      {"rate in version 2", head + "rate 60\nhold - 1\nend 1 sum=0\n", "unknown line 'rate'"},
      {"save outside the save folder", head + "save Data\\Res\\Res1.dxg 00\nhold - 1\nend 1 s=1\n",
       "lies in Data\\Save"},
      {"odd hex", head + "save Data\\Save\\hs 123\nhold - 1\nend 1 s=1\n", "even number"},
      {"save twice", head + "save Data\\Save\\hs -\nsave Data\\Save\\hs -\nhold - 1\nend 1 s=1\n",
       "given twice"},
      {"save among inputs", head + "hold - 1\nsave Data\\Save\\hs -\nend 1 s=1\n",
       "unknown line 'save'"},
      {"clock going back", head + "clock 5 -1\nhold - 1\nend 1 s=1\n", "outside"},
      {"clock step too large", head + "clock 4294967296\nhold - 1\nend 1 s=1\n", "outside"},
      {"empty clock", head + "clock\nhold - 1\nend 1 s=1\n", "at least one reading"},
      {"http other than 0 or 1", head + "http 2\nhold - 1\nend 1 s=1\n", "outside 0..1"},
      {"quit in version 1",
       "vontra-recording 1\nseed 1\nrate 60\nwindow quit\nhold - 1\nend 1 s=1\n",
       "unknown window event"},
      {"clock in version 1", "vontra-recording 1\nseed 1\nrate 60\nclock 5\nhold - 1\nend 1 s=1\n",
       "unknown line 'clock'"},
  };
  // A case that parses without throwing counts as a failure. A RecordingError whose message lacks
  // the piece fails too.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      ParseRecordedGame(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const RecordingError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(SessionFormat, OtherFormatVersionsAndOversizedFilesHaveTheirOwnErrors) {
  // An unknown format version gets its own error type, not a plain malformed error.
  EXPECT_THROW(ParseRecordedGame("vontra-recording 3\n"), RecordingVersionError);
  std::string endless(kHeader);
  // Eleven runs of 100000000 frames make 1100000000 frames in all, which the parser refuses with a
  // limit error.
  for (int i = 0; i < 11; ++i) endless += "hold - 100000000\n";
  EXPECT_THROW(ParseRecordedGame(endless), RecordingLimitError);
  // A few kilobytes that unpack past the limit.
  const std::string big = std::string(kHeader) + std::string(200000, '#');
  // The text is 57 header bytes plus 200000 '#', so it packs very small.
  const std::vector<uint8_t> packed = PackRecording(big);
  EXPECT_LT(packed.size(), 2000u);
  // RecordingText only unpacks, so the '#' lines are never parsed. The second argument caps the
  // unpacked size.
  EXPECT_THROW(RecordingText(packed, 100000), RecordingLimitError);
  // A cap of 200100 holds the 200057 bytes, and the whole text comes back.
  EXPECT_EQ(RecordingText(packed, 200000 + 100).size(), big.size());
  // Broken and cut-short packing is malformed, never a crash.
  std::vector<uint8_t> cut(packed.begin(), packed.begin() + packed.size() / 2);
  // Half of the packed stream must be refused as malformed.
  EXPECT_THROW(RecordingText(cut), RecordingError);
  std::vector<uint8_t> broken = packed;
  // One flipped byte inside the stream must also be refused.
  broken[5] ^= 0xFF;
  EXPECT_THROW(RecordingText(broken), RecordingError);
  std::vector<uint8_t> trailing = packed;
  // Even one byte after a complete stream makes the file malformed.
  trailing.push_back(0);
  EXPECT_THROW(RecordingText(trailing), RecordingError);
}

// The recorders note what the platform gave the game, in the order the game asked.
TEST(SessionRecorder, NotesSeedClockEventsFramesHttpAndTheSavesReadAtStart) {
  HeadlessPlatform h = MakeHeadlessPlatform({60, 77, "", true});
  // The save is written before recording starts, so the first read returns these three bytes.
  h.files->WriteAtomic("Data\\Save\\hs", {1, 2, 3});
  // The callback supplies the game version and data hash for the header. The recorder then notes
  // what the platform hands the game.
  SessionRecorder& recorder = RecordSession(h.platform, [] {
    return SessionHeader{"9.9", "00000000000000ff"};
  });
  Platform& p = h.platform;
  EXPECT_TRUE(recorder.Snapshot().empty());  // nothing played yet
  EXPECT_EQ(p.clock->RandomSeed(), 77u);
  // Only reads in the save folder before play begins are noted. A missing file is noted too, as a
  // save with no bytes.
  p.files->ReadAll("Data\\Save\\hs");
  p.files->ReadAll("Data\\Save\\options");
  p.files->ReadAll("Data\\Res\\Res1.dxg");  // not a save: not noted
  p.clock->NowMs();
  h.events->KeyDown(40);
  PlatformEvent e;
  while (p.events->Poll(e)) {
  }
  int sum = 41;
  // The callback returns 41, then 42, and so on. The end sum 2a is 42, the value at the second
  // input read.
  recorder.WatchState([&] { return static_cast<uint64_t>(sum++); });
  h.input->Set({.Up = true});
  // The first frame, with Up held.
  p.input->Read();
  h.clock->Advance(17);
  p.clock->NowMs();
  // Only the outcome of the request is recorded, one entry per call.
  p.http->Get("http://example.invalid/", {});
  // The second frame, with the same input, so it extends the same run.
  p.input->Read();
  p.files->ReadAll("Data\\Save\\hs");  // after the start: not noted again

  const RecordedGame game = ReadRecordingFile(recorder.Snapshot());
  EXPECT_EQ(game.Version, 2);
  EXPECT_EQ(game.GameVersion, "9.9");
  EXPECT_EQ(game.Seed, 77u);
  ASSERT_EQ(game.SaveFiles.size(), 2u);
  EXPECT_EQ(*game.SaveFiles[0].Bytes, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_FALSE(game.SaveFiles[1].Bytes);
  ASSERT_EQ(game.Runs.size(), 1u);  // two frames with Up held: one run
  EXPECT_EQ(game.Runs[0].Frames, 2);
  ASSERT_EQ(game.Runs[0].Events.size(), 1u);
  EXPECT_EQ(game.Runs[0].Events[0].Key, 40);
  // Both clock readings, at 1000 and 1017, fall within the run's two frames.
  EXPECT_EQ(game.Runs[0].Clock, (std::vector<uint64_t>{1000, 1017}));
  EXPECT_EQ(game.Runs[0].Http.size(), 1u);
  // The checksum as the last frame read its input.
  EXPECT_EQ(*game.EndField("sum"), "000000000000002a");
}

}  // namespace
}  // namespace vontra
