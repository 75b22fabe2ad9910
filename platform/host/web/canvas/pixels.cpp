#include "platform/host/web/canvas/pixels.h"

#include <cstddef>
#include <cstring>

namespace host::web {

namespace {
const std::uint16_t* rowAt(const std::uint16_t* pixels, int row, int pitchBytes) {
  return reinterpret_cast<const std::uint16_t*>(reinterpret_cast<const std::uint8_t*>(pixels) +
                                                static_cast<std::ptrdiff_t>(row) * pitchBytes);
}

bool rowDiffers(const std::uint16_t* shown, const std::uint16_t* now, int width, int row, int pitchBytes) {
  return std::memcmp(shown + static_cast<std::ptrdiff_t>(row) * width, rowAt(now, row, pitchBytes),
                     static_cast<std::size_t>(width) * sizeof(std::uint16_t)) != 0;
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
      rgba[0] = static_cast<std::uint8_t>((red << 3) | (red >> 2));
      rgba[1] = static_cast<std::uint8_t>((green << 2) | (green >> 4));
      rgba[2] = static_cast<std::uint8_t>((blue << 3) | (blue >> 2));
      rgba[3] = 255;
      rgba += 4;
    }
  }
}

RowSpan changedRows(const std::uint16_t* shown, const std::uint16_t* now, int width, int height,
                    int pitchBytes) {
  int first = 0;
  while (first < height && !rowDiffers(shown, now, width, first, pitchBytes)) ++first;
  if (first == height) return {};
  int last = height - 1;
  while (last > first && !rowDiffers(shown, now, width, last, pitchBytes)) --last;
  return {first, last - first + 1};
}

}  // namespace host::web
