// vontra-verify --data DIR [--max-frames N] [--max-idle-frames N] FILE
// DIR is the game's data folder (holding Res) or the folder holding it as Data.
// Replays a recorded session (FILE "-": standard input) with the game's own simulation and
// prints key=value lines: status, reason, entered, name, score, frames, end, end_matches.
// Exits 0 with any verdict, 2 for a wrong command line or data it cannot read. Once the data
// and the recording are read it opens no file, makes no connection and starts no program.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/recording/recording_file.h"
#include "platform/recording/verify_session.h"
#include "verify/seal.h"

namespace {

int Usage(const char* why) {
  std::fprintf(stderr,
               "vontra-verify: %s\n"
               "usage: vontra-verify --data DIR [--max-frames N] [--max-idle-frames N] FILE\n",
               why);
  return 2;
}

bool WholeNumber(const char* text, int64_t& out) {
  char* end = nullptr;
  const long long v = std::strtoll(text, &end, 10);
  if (!*text || *end || v <= 0) return false;
  out = v;
  return true;
}

// At most one byte past the unpacking limit is read: more is refused anyway.
bool ReadInput(std::istream& in, std::vector<uint8_t>& bytes) {
  constexpr size_t kMax = vontra::kMaxRecordingText + 1;
  bytes.clear();
  char chunk[1 << 16];
  while (in && bytes.size() < kMax) {
    in.read(chunk, sizeof chunk);
    bytes.insert(bytes.end(), chunk, chunk + in.gcount());
  }
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  vontra::VerifyOptions options;
  std::string file;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--data" || arg == "--max-frames" || arg == "--max-idle-frames") && i + 1 < argc) {
      const char* value = argv[++i];
      if (arg == "--data") {
        options.DataFolder = value;
      } else if (!WholeNumber(value, arg == "--max-frames" ? options.MaxFrames
                                                           : options.MaxIdleMenuFrames)) {
        return Usage((arg + " takes a positive whole number").c_str());
      }
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Usage(("unknown option " + arg).c_str());
    } else if (file.empty()) {
      file = arg;
    } else {
      return Usage("one recording at a time");
    }
  }
  if (options.DataFolder.empty() || file.empty()) return Usage("--data DIR and FILE are needed");

  std::vector<uint8_t> bytes;
  if (file == "-") {
    if (!ReadInput(std::cin, bytes)) return Usage("cannot read standard input");
  } else {
    std::ifstream in(file, std::ios::binary);
    if (!in || !ReadInput(in, bytes)) return Usage(("cannot read " + file).c_str());
  }
  try {
    auto data = vontra::HoldVerifierData(options);
    std::string why;
    if (!vontra::SealProcess(why))
      std::fprintf(stderr, "vontra-verify: not sealed: %s\n", why.c_str());
    const vontra::Verdict verdict = vontra::VerifyRecording(bytes, std::move(data), options);
    if (verdict.Status == "ok" && !verdict.Reason.empty()) {
      std::fprintf(stderr, "vontra-verify: %s\n", verdict.Reason.c_str());
    }
    std::fputs(vontra::VerdictText(verdict).c_str(), stdout);
  } catch (const vontra::VerifierDataError& e) {
    std::fprintf(stderr, "vontra-verify: %s\n", e.what());
    return 2;
  }
  return 0;
}

#if defined(__SANITIZE_ADDRESS__)
// The score service runs the verifier where no new process may start, and the leak checker
// needs one for its tracer: it would turn every verdict into a failure. The replay's leaks are
// checked by the test program, which runs the same code.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";
}
#endif
