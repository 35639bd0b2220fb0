#pragma once
#include <algorithm>
#include <cstdint>

#include "platform/surface.h"

namespace vontra {

// The bounding box of every pixel that differs from the background.
inline TRect LitBox(const Surface& s, uint16_t background = 0) {
  TRect box{s.Width(), s.Height(), 0, 0};
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      if (s.At(x, y) == background) continue;
      box.Left = std::min(box.Left, x);
      box.Top = std::min(box.Top, y);
      box.Right = std::max(box.Right, x + 1);
      box.Bottom = std::max(box.Bottom, y + 1);
    }
  }
  return box;
}

}  // namespace vontra
