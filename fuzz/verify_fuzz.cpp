// Replays arbitrary recordings as the service's verifier does: a hostile recording drives the
// game with any keys, pointer positions, clock readings, HTTP outcomes and save files it likes,
// and must end in a verdict, never a crash, hang or leak. A session is taken as made by this
// game (its own header is believed), so the replay runs rather than stopping at the version;
// short limits keep each input cheap.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/recording/recorded_game.h"
#include "platform/recording/recording_file.h"
#include "platform/recording/verify_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vontra;
  const std::vector<uint8_t> file(data, data + size);
  VerifyOptions options;
  options.DataFolder = VONTRA_FUZZ_DATA_DIR;
  options.MaxFrames = 1500;
  options.MaxIdleMenuFrames = 600;
  try {
    const RecordedGame game = ReadRecordingFile(file, 1 << 20);
    if (game.Version >= kSessionRecordingVersion) {
      options.GameVersion = game.GameVersion;
      options.DataHash = game.DataHash;
    }
  } catch (const RecordingError&) {
    // The verifier must refuse it the same way; it still reads it below.
  }
  const Verdict v = VerifyRecording(file, options);
  if (v.Frames > options.MaxFrames) abort();
  if (v.Status != "ok" && v.Status != "malformed" && v.Status != "version" &&
      v.Status != "limit") {
    abort();
  }
  if (v.Status != "ok" && v.Reason.empty()) abort();
  return 0;
}
