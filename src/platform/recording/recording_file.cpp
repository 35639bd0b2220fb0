/*
 * Turns recording text into zlib bytes and back. PackRecording compresses at the highest level.
 * RecordingText tells a packed file from plain text by its first byte and inflates the packed form
 * in 64 KiB pieces, refusing any result above maxText. ReadRecordingFile hands the resulting text
 * to ParseRecordedGame.
 */
#include "platform/recording/recording_file.h"

#include <zlib.h>

#include <memory>

namespace vontra {

namespace {

// zlib's first byte: deflate with a window of 32 KiB, as compress2 writes it. No text
// recording starts with it ('x' is not the format line's first letter).
constexpr uint8_t kZlibFirstByte = 0x78;

}  // namespace

std::vector<uint8_t> PackRecording(const std::string& text) {
  // compressBound is the worst case for this input, so one compress2 call always fits; afterwards
  // size holds what it wrote and the vector is cut down to it.
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::vector<uint8_t> packed(size);
  const int rc = compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(text.data()),
                           static_cast<uLong>(text.size()), Z_BEST_COMPRESSION);
  if (rc != Z_OK) throw std::runtime_error("cannot pack the recording");
  packed.resize(size);
  return packed;
}

std::string RecordingText(const std::vector<uint8_t>& bytes, size_t maxText) {
  if (bytes.empty() || bytes[0] != kZlibFirstByte) {
    // Plain text is limited by its own size; maxText >> 20 gives the limit in MiB, 64 for the
    // default.
    if (bytes.size() > maxText) {
      throw RecordingLimitError(
          0, "the recording is larger than " + std::to_string(maxText >> 20) + " MiB");
    }
    return std::string(bytes.begin(), bytes.end());
  }
  if (bytes.size() > maxText) {
    throw RecordingLimitError(0, "the packed recording is larger than its text may be");
  }
  z_stream z{};
  if (inflateInit(&z) != Z_OK) throw RecordingError(0, "cannot unpack the recording");
  // inflateEnd runs on every way out of the function, the throws included.
  std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&z, inflateEnd);
  z.next_in = const_cast<Bytef*>(bytes.data());
  z.avail_in = static_cast<uInt>(bytes.size());
  std::string text;
  char chunk[1 << 16];
  for (;;) {
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof chunk;
    const int rc = inflate(&z, Z_NO_FLUSH);
    // Z_BUF_ERROR with no input left means the stream needs bytes the file does not have.
    if (rc == Z_BUF_ERROR && z.avail_in == 0) {
      throw RecordingError(0, "the packed recording is cut short");
    }
    if (rc != Z_OK && rc != Z_STREAM_END) {
      throw RecordingError(0, std::string("the packed recording is broken (") +
                                  (z.msg ? z.msg : "no progress") + ")");
    }
    const size_t got = sizeof chunk - z.avail_out;
    // The limit is checked before each append, so the text never grows past maxText.
    if (text.size() + got > maxText) {
      throw RecordingLimitError(
          0, "the recording unpacks to more than " + std::to_string(maxText >> 20) + " MiB");
    }
    text.append(chunk, got);
    if (rc == Z_STREAM_END) break;
  }
  // Only one stream is read; anything after its end is refused.
  if (z.avail_in != 0) throw RecordingError(0, "bytes follow the packed recording");
  return text;
}

RecordedGame ReadRecordingFile(const std::vector<uint8_t>& bytes, size_t maxText) {
  return ParseRecordedGame(RecordingText(bytes, maxText));
}

}  // namespace vontra
