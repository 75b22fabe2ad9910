// The game's 16-bit picture as the RGBA bytes a canvas takes, and which rows
// of it changed since it was last shown, so that only those are uploaded.
#pragma once

#include <cstdint>

namespace host::web {

// Rows [first, first + count) of a picture; count 0 when nothing changed.
struct RowSpan {
  int first = 0;
  int count = 0;
};

// Converts `rows` rows of 5-6-5 pixels, `width` wide, `pitchBytes` apart,
// into tightly packed RGBA (opaque). Each channel is widened by repeating its
// top bits, so full intensity stays 255 and black stays 0.
void rgb565ToRgba(const std::uint16_t* pixels, int width, int rows, int pitchBytes, std::uint8_t* rgba);

// The smallest span of rows that differ between `shown` (tightly packed,
// width pixels a row) and `now` (pitchBytes apart).
RowSpan changedRows(const std::uint16_t* shown, const std::uint16_t* now, int width, int height,
                    int pitchBytes);

}  // namespace host::web
