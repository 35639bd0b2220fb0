// Feeds arbitrary bytes to the recording reader, packed (zlib) or plain text: every failure
// must be a RecordingError, never a crash, hang or leak. A recording it accepts must write out
// as text that parses to the same recording, and pack and unpack to it again (the recorder
// writes and the replayer and the verifier read the same files).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/recording/recorded_game.h"
#include "platform/recording/recording_file.h"

namespace {
// Small enough that a packed bomb costs the fuzzer milliseconds, not seconds.
constexpr size_t kFuzzTextLimit = 1 << 20;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vontra;
  RecordedGame game;
  try {
    game = ReadRecordingFile(std::vector<uint8_t>(data, data + size), kFuzzTextLimit);
  } catch (const RecordingError&) {
    return 0;
  }
  const std::string written = WriteRecordedGame(game);
  try {
    const RecordedGame again = ParseRecordedGame(written);
    if (WriteRecordedGame(again) != written || again.TotalFrames() != game.TotalFrames() ||
        again.Version != game.Version) {
      abort();
    }
    const RecordedGame unpacked = ReadRecordingFile(PackRecording(written));
    if (WriteRecordedGame(unpacked) != written) abort();
  } catch (const RecordingError&) {
    abort();  // the writer produced what the reader refuses
  }
  return 0;
}
