#include "platform/ddraw/opaque_runs.h"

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
  // Sized first and filled after: blocks that fit exactly, so the buffers of
  // surfaces made one after another lie one after another.
  std::size_t stretchCount = 0;
  std::size_t pixelCount = 0;
  for (int y = 0; y < height; ++y) {
    forEachStretch(line(y), width, key, [&](int start, int end, bool) {
      ++stretchCount;
      pixelCount += static_cast<std::size_t>(end - start);
    });
  }
  stretches_.reserve(stretchCount);
  pixels_.reserve(pixelCount);
  rowFirst_.reserve(static_cast<std::size_t>(height) + 1);
  for (int y = 0; y < height; ++y) {
    rowFirst_.push_back(static_cast<std::uint32_t>(stretches_.size()));
    forEachStretch(line(y), width, key, [&](int start, int end, bool keyed) {
      stretches_.push_back(Stretch{static_cast<std::uint32_t>(pixels_.size()), static_cast<std::uint16_t>(y),
                                   static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(end - start),
                                   static_cast<std::uint16_t>(keyed)});
      pixels_.insert(pixels_.end(), line(y) + start, line(y) + end);
    });
  }
  rowFirst_.push_back(static_cast<std::uint32_t>(stretches_.size()));
  packed_ = true;
}

void OpaqueRuns::clear() {
  built_ = false;
  packed_ = false;
  stretches_.clear();
  pixels_.clear();
  rowFirst_.clear();
}

}  // namespace ddraw
