// The game's 16-bit picture as the RGBA bytes a canvas takes, and which part
// of it changed since it was last shown, so that only that is uploaded.
#pragma once

#include <cstdint>

namespace host::web {

// Pixels [x, x + width) of rows [y, y + height); empty when nothing changed.
struct PictureRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool empty() const { return width == 0 || height == 0; }
};

// Converts `rows` rows of 5-6-5 pixels, `width` wide, `pitchBytes` apart,
// into tightly packed RGBA (opaque). Each channel is widened by repeating its
// top bits, so full intensity stays 255 and black stays 0.
void rgb565ToRgba(const std::uint16_t* pixels, int width, int rows, int pitchBytes, std::uint8_t* rgba);

// The smallest rectangle holding every pixel that differs between `shown`
// (tightly packed, width pixels a row) and `now` (pitchBytes apart).
PictureRect changedRect(const std::uint16_t* shown, const std::uint16_t* now, int width, int height,
                        int pitchBytes);

}  // namespace host::web
