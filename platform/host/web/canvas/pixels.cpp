/*
 * Converts 5-6-5 pictures to RGBA and finds the smallest rectangle that changed between the copy
 * the canvas holds, which is tightly packed, and the game's current picture, whose rows are
 * pitchBytes apart. changedRect first trims unchanged rows from the top and bottom, then narrows
 * the columns.
 */
#include "platform/host/web/canvas/pixels.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace host::web {

namespace {
// The pitch is in bytes, so the offset is added to a byte pointer before the cast back.
const std::uint16_t* rowAt(const std::uint16_t* pixels, int row, int pitchBytes) {
  return reinterpret_cast<const std::uint16_t*>(reinterpret_cast<const std::uint8_t*>(pixels) +
                                                static_cast<std::ptrdiff_t>(row) * pitchBytes);
}

// The web build's memcmp goes a byte at a time, and every row of an
// unchanged picture is compared on each frame: 64 bytes a step, with no
// branch inside a step, which the compiler turns into 16-byte vectors.
bool samePixels(const std::uint16_t* a, const std::uint16_t* b, int count) {
  // 32 pixels are 64 bytes, taken as eight 8-byte words.
  constexpr int STEP = 32;
  int i = 0;
  for (; i + STEP <= count; i += STEP) {
    std::uint64_t differ = 0;
    for (int k = 0; k < STEP; k += 4) {
      std::uint64_t wordA;
      std::uint64_t wordB;
      std::memcpy(&wordA, a + i + k, sizeof wordA);
      std::memcpy(&wordB, b + i + k, sizeof wordB);
      differ |= wordA ^ wordB;
    }
    if (differ != 0) return false;
  }
  // What is left is taken 4 pixels, one word, at a time, and then one pixel at a time.
  for (; i + 4 <= count; i += 4) {
    std::uint64_t wordA;
    std::uint64_t wordB;
    std::memcpy(&wordA, a + i, sizeof wordA);
    std::memcpy(&wordB, b + i, sizeof wordB);
    if (wordA != wordB) return false;
  }
  for (; i < count; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

bool rowDiffers(const std::uint16_t* shown, const std::uint16_t* now, int width, int row, int pitchBytes) {
  // shown is packed at width pixels a row, while now steps by pitchBytes.
  return !samePixels(shown + static_cast<std::ptrdiff_t>(row) * width, rowAt(now, row, pitchBytes), width);
}
}  // namespace

void rgb565ToRgba(const std::uint16_t* pixels, int width, int rows, int pitchBytes, std::uint8_t* rgba) {
  for (int y = 0; y < rows; ++y) {
    const std::uint16_t* row = rowAt(pixels, y, pitchBytes);
    for (int x = 0; x < width; ++x) {
      unsigned pixel = row[x];
      unsigned red = (pixel >> 11) & 0x1F;
      unsigned green = (pixel >> 5) & 0x3F;
      unsigned blue = pixel & 0x1F;
      // Copying the top bits into the low ones fills the range: red 31 gives 248|7 = 255, and red
      // 16 gives 128|4 = 132.
      rgba[0] = static_cast<std::uint8_t>((red << 3) | (red >> 2));
      rgba[1] = static_cast<std::uint8_t>((green << 2) | (green >> 4));
      rgba[2] = static_cast<std::uint8_t>((blue << 3) | (blue >> 2));
      rgba[3] = 255;
      rgba += 4;
    }
  }
}

PictureRect changedRect(const std::uint16_t* shown, const std::uint16_t* now, int width, int height,
                        int pitchBytes) {
  int top = 0;
  while (top < height && !rowDiffers(shown, now, width, top, pitchBytes)) ++top;
  // No row differs, so the empty rectangle is returned.
  if (top == height) return {};
  // The downward scan stops at top, which is already known to differ, so a single changed row
  // gives height 1.
  int bottom = height - 1;
  while (bottom > top && !rowDiffers(shown, now, width, bottom, pitchBytes)) --bottom;
  // Each row between narrows the columns still unknown from both sides.
  int left = width;
  // left and right start crossed, so the first changed row sets both.
  int right = -1;
  for (int y = top; y <= bottom; ++y) {
    const std::uint16_t* was = shown + static_cast<std::ptrdiff_t>(y) * width;
    const std::uint16_t* is = rowAt(now, y, pitchBytes);
    int x = 0;
    while (x < left && was[x] == is[x]) ++x;
    if (x == width) continue;  // this row is unchanged
    left = std::min(left, x);
    x = width - 1;
    while (x > right && was[x] == is[x]) --x;
    right = std::max(right, x);
  }
  // With left 3, right 7, top 2 and bottom 2, the result is {3, 2, 5, 1}.
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace host::web
