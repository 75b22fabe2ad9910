/*
 * Keeps a copy of the last frame's 16-bit pixels and, for each new frame, finds the span of rows
 * from the first to the last that differ, copying just those rows into the copy. takeChanges is
 * the only entry point. A size change, or forget() zeroing the recorded width so the next size
 * cannot match, reloads the whole frame. Rows are reached through a byte pitch, so they may carry
 * padding past width pixels.
 */
#include "platform/host/desktop/shown_picture.h"

#include <cstddef>
#include <cstring>

namespace host::desktop {

namespace {
// The pitch is in bytes, so the row is found by byte offset; widening to ptrdiff_t keeps row times
// pitch from overflowing int.
const std::uint16_t* rowOf(const std::uint16_t* pixels, int pitchBytes, int row) {
  return reinterpret_cast<const std::uint16_t*>(reinterpret_cast<const std::uint8_t*>(pixels) +
                                                static_cast<std::ptrdiff_t>(row) * pitchBytes);
}
}  // namespace

bool ShownPicture::rowDiffers(const std::uint16_t* pixels, int pitchBytes, int row) const {
  return std::memcmp(rowOf(pixels, pitchBytes, row), shown_.data() + static_cast<std::size_t>(row) * width_,
                     static_cast<std::size_t>(width_) * sizeof(std::uint16_t)) != 0;
}

void ShownPicture::keepRows(const std::uint16_t* pixels, int pitchBytes, RowSpan rows) {
  for (int row = rows.first; row < rows.first + rows.count; ++row) {
    std::memcpy(shown_.data() + static_cast<std::size_t>(row) * width_, rowOf(pixels, pitchBytes, row),
                static_cast<std::size_t>(width_) * sizeof(std::uint16_t));
  }
}

RowSpan ShownPicture::takeChanges(const std::uint16_t* pixels, int width, int height, int pitchBytes) {
  if (pixels == nullptr || width <= 0 || height <= 0) {
    forget();
    return RowSpan{};
  }
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    shown_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    const RowSpan all{0, height};
    keepRows(pixels, pitchBytes, all);
    return all;
  }
  int first = 0;
  while (first < height && !rowDiffers(pixels, pitchBytes, first)) ++first;
  // Every row matched, so nothing is returned and the copy is already current.
  if (first == height) return RowSpan{};
  int last = height - 1;
  while (last > first && !rowDiffers(pixels, pitchBytes, last)) --last;
  const RowSpan changed{first, last - first + 1};
  keepRows(pixels, pitchBytes, changed);
  return changed;
}

}  // namespace host::desktop
