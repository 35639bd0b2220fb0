/*
 * Encodes a picture as an uncompressed 24-bit device-independent bitmap. EncodeDib24 writes the
 * 40-byte info header and the pixel rows, and EncodeBitmapFile24 puts the 14-byte file header in
 * front of that. An empty picture gives a 0x0 header with no pixels.
 */
#include "assets/bitmap_encoder.h"

#include "assets/byte_writer.h"

namespace vontra {

std::vector<uint8_t> EncodeDib24(const TPicture& picture, bool topDown) {
  const int w = picture.Empty() ? 0 : picture.Width;
  const int h = picture.Empty() ? 0 : picture.Height;
  // Rows are padded to a multiple of 4 bytes: width 5 needs 15 pixel bytes, rounded up to 16.
  const size_t rowBytes = ((static_cast<size_t>(w) * 24 + 31) / 32) * 4;
  ByteWriter out(40 + rowBytes * static_cast<size_t>(h));
  out.U32(40);
  out.I32(w);
  // A negative height marks top-down row order; a positive one means bottom row first.
  out.I32(topDown ? -h : h);
  out.U16(1);   // planes
  out.U16(24);  // bits per pixel
  out.U32(0);   // no compression
  out.U32(static_cast<uint32_t>(rowBytes * static_cast<size_t>(h)));
  out.U32(3780);  // 96 dots per inch
  out.U32(3780);
  out.U32(0);  // colours used
  out.U32(0);  // important colours
  for (int i = 0; i < h; ++i) {
    // For bottom-up output, row i of the file is picture row h-1-i.
    const int y = topDown ? i : h - 1 - i;
    const size_t start = out.Size();
    for (int x = 0; x < w; ++x) {
      const uint32_t p = picture.At(x, y);
      // Low, middle, then high byte, which the format reads as blue, green, red.
      out.U8(static_cast<uint8_t>(p));
      out.U8(static_cast<uint8_t>(p >> 8));
      out.U8(static_cast<uint8_t>(p >> 16));
    }
    out.PadTo(start + rowBytes);
  }
  return out.Take();
}

std::vector<uint8_t> EncodeBitmapFile24(const TPicture& picture, bool topDown) {
  const std::vector<uint8_t> dib = EncodeDib24(picture, topDown);
  ByteWriter out(14 + dib.size());
  out.Text("BM");
  out.U32(static_cast<uint32_t>(14 + dib.size()));
  out.U32(0);        // reserved
  // Pixels start right after both headers, at byte 54.
  out.U32(14 + 40);  // pixel data offset
  out.Bytes(dib);
  return out.Take();
}

}  // namespace vontra
