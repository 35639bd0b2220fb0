#pragma once
// Little-endian writing into a growing buffer: the counterpart of ByteReader for the files the
// game and its tools write (bitmaps, waves, component streams, tunes).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace vontra {

class ByteWriter {
 public:
  ByteWriter() = default;
  explicit ByteWriter(size_t capacity) { bytes_.reserve(capacity); }

  size_t Size() const { return bytes_.size(); }
  const std::vector<uint8_t>& Data() const { return bytes_; }
  // The bytes written, leaving the writer empty.
  std::vector<uint8_t> Take() { return std::exchange(bytes_, {}); }

  void U8(uint8_t v) { bytes_.push_back(v); }
  void U16(uint16_t v) { Little(v, 2); }
  void U32(uint32_t v) { Little(v, 4); }
  void U64(uint64_t v) { Little(v, 8); }
  void I8(int8_t v) { U8(static_cast<uint8_t>(v)); }
  void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void I64(int64_t v) { U64(static_cast<uint64_t>(v)); }

  void Bytes(std::span<const uint8_t> data) { Append(data.data(), data.size()); }
  // The characters as they are, without a length or a terminator (chunk ids, signatures).
  void Text(std::string_view s) { Append(s.data(), s.size()); }
  // Exactly `width` bytes: the text cut to fit, or padded with zeros.
  void FixedText(std::string_view s, size_t width) {
    const size_t n = s.size() < width ? s.size() : width;
    Text(s.substr(0, n));
    Zeros(width - n);
  }
  // One length byte, then at most 255 bytes of the text.
  void ShortString(std::string_view s) {
    const size_t n = s.size() < 255 ? s.size() : 255;
    U8(static_cast<uint8_t>(n));
    Text(s.substr(0, n));
  }
  void Zeros(size_t n) { bytes_.resize(bytes_.size() + n, 0); }
  // Zeros up to `size` bytes in all; nothing when the buffer is that long already.
  void PadTo(size_t size) {
    if (size > bytes_.size()) Zeros(size - bytes_.size());
  }

 private:
  // Grown first, then copied: GCC 12 at -O3 reports false overflows inside vector::insert.
  void Append(const void* data, size_t n) {
    if (n == 0) return;
    const size_t at = bytes_.size();
    bytes_.resize(at + n);
    std::memcpy(bytes_.data() + at, data, n);
  }
  void Little(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }

  std::vector<uint8_t> bytes_;
};

}  // namespace vontra
