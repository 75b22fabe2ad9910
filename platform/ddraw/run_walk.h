// The walk the copies of packed runs share: which part of each stretch lands
// in the target, and where. Each copy brings its own way of writing a part.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/ddraw/opaque_runs.h"

namespace ddraw {

// Asks for every line of [from, to) at once: a cold sprite then waits for
// memory about once instead of once a line.
inline void prefetchLines(const void* from, const void* to) {
  for (auto* line = static_cast<const char*>(from); line < static_cast<const char*>(to); line += 64) {
    __builtin_prefetch(line);
  }
}

// Calls part(row, column, pixels, count, keyed) for each part of a stretch
// within rows [firstRow, firstRow + rows) and columns [left, right) of a
// source of width x height, row and column counted from firstRow and left.
// Inlined into each caller, so that it is built for that caller's processor.
template <typename Part>
[[gnu::always_inline]] inline void walkOpaqueRuns(const OpaqueRuns& runs, int width, int height, int firstRow, int rows,
                                                  int left, int right, Part part) {
  if (firstRow == 0 && rows == height && left == 0 && right == width) {
    prefetchLines(runs.headers(), runs.blockEnd());
    const std::uint16_t* in = runs.pixels();
    const std::uint16_t* const last = runs.headersEnd();
    for (const std::uint16_t* header = runs.headers(); header != last; header += Stretch::kWords) {
      const int count = Stretch::count(header);
      part(Stretch::row(header), Stretch::start(header), in, count, Stretch::keyed(header));
      in += count;
    }
    return;
  }
  const std::uint16_t* in = runs.pixels(firstRow);
  const std::uint16_t* const last = runs.headers(firstRow + rows);
  for (const std::uint16_t* header = runs.headers(firstRow); header != last; header += Stretch::kWords) {
    const int start = Stretch::start(header);
    const int count = Stretch::count(header);
    const int from = std::max(start, left);
    const int to = std::min(start + count, right);
    if (from < to) {
      part(Stretch::row(header) - firstRow, from - left, in + (from - start), to - from, Stretch::keyed(header));
    }
    in += count;
  }
}

}  // namespace ddraw
