#include "platform/ddraw/opaque_runs.h"

#include <algorithm>

namespace ddraw {

namespace {

// Calls found(start, end, keyed) for each stretch of one row, left to right.
template <typename Found>
void forEachStretch(const std::uint16_t* line, int width, std::uint16_t key, Found found) {
  int x = 0;
  while (true) {
    while (x < width && line[x] == key) ++x;
    if (x == width) return;
    const int start = x;
    bool keyed = false;
    int end = x;
    // Extends the stretch over every gap shorter than kShortestGap.
    while (true) {
      while (end < width && line[end] != key) ++end;
      int gapEnd = end;
      while (gapEnd < width && gapEnd - end < OpaqueRuns::kShortestGap && line[gapEnd] == key) ++gapEnd;
      if (gapEnd == width || gapEnd - end >= OpaqueRuns::kShortestGap || gapEnd == end) break;
      keyed = true;
      end = gapEnd;
    }
    found(start, end, keyed);
    x = end;
  }
}

}  // namespace

void OpaqueRuns::build(const std::uint16_t* pixels, int width, int height, int pitchPixels, std::uint16_t key) {
  clear();
  key_ = key;
  built_ = true;
  if (width > kLargestSide || height > kLargestSide) return;
  auto line = [&](int y) { return pixels + static_cast<std::ptrdiff_t>(y) * pitchPixels; };
  // Sized first and filled after: a block that fits exactly, so the blocks
  // of surfaces made one after another lie one after another.
  std::size_t stretchCount = 0;
  std::size_t pixelCount = 0;
  for (int y = 0; y < height; ++y) {
    forEachStretch(line(y), width, key, [&](int start, int end, bool) {
      ++stretchCount;
      pixelCount += static_cast<std::size_t>(end - start);
    });
  }
  pixelsAt_ = static_cast<std::uint32_t>(Stretch::kWords * stretchCount);
  block_.resize(pixelsAt_ + pixelCount);
  rowFirst_.reserve(static_cast<std::size_t>(height) + 1);
  rowPixels_.reserve(static_cast<std::size_t>(height) + 1);
  std::uint16_t* header = block_.data();
  std::uint16_t* packedPixels = block_.data() + pixelsAt_;
  auto stretchesSoFar = [&] { return static_cast<std::uint32_t>((header - block_.data()) / Stretch::kWords); };
  auto pixelsSoFar = [&] { return static_cast<std::uint32_t>(packedPixels - (block_.data() + pixelsAt_)); };
  for (int y = 0; y < height; ++y) {
    rowFirst_.push_back(stretchesSoFar());
    rowPixels_.push_back(pixelsSoFar());
    forEachStretch(line(y), width, key, [&](int start, int end, bool keyed) {
      if (opaqueRight_ == 0) opaqueTop_ = static_cast<std::uint16_t>(y);
      opaqueBottom_ = static_cast<std::uint16_t>(y + 1);
      opaqueLeft_ = static_cast<std::uint16_t>(opaqueRight_ == 0 ? start : std::min<int>(opaqueLeft_, start));
      opaqueRight_ = static_cast<std::uint16_t>(std::max<int>(opaqueRight_, end));
      header[0] = static_cast<std::uint16_t>(y);
      header[1] = static_cast<std::uint16_t>(start);
      header[2] = static_cast<std::uint16_t>((end - start) | (keyed ? Stretch::kKeyedBit : 0));
      header += Stretch::kWords;
      packedPixels = std::copy(line(y) + start, line(y) + end, packedPixels);
    });
  }
  rowFirst_.push_back(stretchesSoFar());
  rowPixels_.push_back(pixelsSoFar());
  packed_ = true;
}

void OpaqueRuns::clear() {
  // Every blit clears its target's runs, and a target is rarely a keyed
  // source: leave the surface's line unwritten when there is nothing to clear.
  if (!built_) return;
  built_ = false;
  packed_ = false;
  opaqueLeft_ = opaqueTop_ = opaqueRight_ = opaqueBottom_ = 0;
  block_.clear();
  pixelsAt_ = 0;
  rowFirst_.clear();
  rowPixels_.clear();
}

}  // namespace ddraw
