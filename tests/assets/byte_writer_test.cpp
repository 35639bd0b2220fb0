/*
 * Checks ByteWriter against ByteReader: integers written little-endian read back unchanged,
 * fixed-width texts pad with zeros or cut, counted strings stop at 255 bytes, and PadTo and Take
 * size and hand over the buffer.
 */
#include "assets/byte_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/byte_reader.h"

namespace vontra {
namespace {

TEST(ByteWriter, WritesLittleEndianThatTheReaderReadsBack) {
  ByteWriter w;
  w.U8(0xAB);
  w.U16(0x1234);
  w.U32(0xDEADBEEF);
  w.U64(0x0102030405060708ull);
  w.I8(-2);
  w.I16(-300);
  w.I32(-70000);
  w.I64(-5000000000ll);
  // The first seven bytes are 0xAB, then 0x1234 low byte first (34 12), then 0xDEADBEEF as EF BE
  // AD DE.
  const std::vector<uint8_t> head(w.Data().begin(), w.Data().begin() + 7);
  EXPECT_EQ(head, (std::vector<uint8_t>{0xAB, 0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE}));

  ByteReader r(w.Data());
  EXPECT_EQ(r.U8(), 0xAB);
  EXPECT_EQ(r.U16(), 0x1234);
  EXPECT_EQ(r.U32(), 0xDEADBEEFu);
  EXPECT_EQ(r.U64(), 0x0102030405060708ull);
  EXPECT_EQ(r.I8(), -2);
  EXPECT_EQ(r.I16(), -300);
  EXPECT_EQ(r.I32(), -70000);
  // The signed 64-bit value is read as U64 and cast back, so its two's-complement bytes must
  // match.
  EXPECT_EQ(static_cast<int64_t>(r.U64()), -5000000000ll);
  EXPECT_TRUE(r.AtEnd());
}

TEST(ByteWriter, TextsOfFixedAndCountedLength) {
  struct Case {
    std::string text;
    size_t width;
    std::string expected;
  };
  for (const Case& c : {Case{"abc", 5, std::string("abc\0\0", 5)}, Case{"abcdef", 4, "abcd"},
                        Case{"", 2, std::string(2, '\0')}, Case{"ab", 2, "ab"}}) {
    ByteWriter w;
    w.FixedText(c.text, c.width);
    EXPECT_EQ(std::string(w.Data().begin(), w.Data().end()), c.expected) << c.text;
  }

  // A counted string keeps at most 255 bytes, as its length byte can say, and reads back.
  ByteWriter w;
  w.ShortString(std::string(300, 'x'));
  w.ShortString("tail");
  // The first string has a length byte plus 255 of the 300 x's, and the second has a length byte
  // plus 4: 261 bytes.
  ASSERT_EQ(w.Size(), 1u + 255 + 1 + 4);
  ByteReader r(w.Data());
  EXPECT_EQ(r.ShortString(), std::string(255, 'x'));
  EXPECT_EQ(r.ShortString(), "tail");
}

TEST(ByteWriter, PadsToASizeAndHandsItsBytesOver) {
  ByteWriter w;
  w.Text("RIFF");
  w.PadTo(7);
  // PadTo only grows the buffer with zero bytes. Here 3 is below the current 7, so nothing
  // changes.
  w.PadTo(3);  // already longer: nothing
  EXPECT_EQ(w.Size(), 7u);
  const std::vector<uint8_t> bytes = w.Take();
  EXPECT_EQ(bytes, (std::vector<uint8_t>{'R', 'I', 'F', 'F', 0, 0, 0}));
  // Take moves the bytes out and leaves the writer empty.
  EXPECT_EQ(w.Size(), 0u);
}

}  // namespace
}  // namespace vontra
