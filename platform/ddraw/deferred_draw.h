// Drawing queued copies front to back over a covered target, with one way of
// writing a word. Inlined into each entry, so that it is built for that
// way's processor.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/ddraw/covered_target.h"
#include "platform/ddraw/deferred_blits.h"

namespace ddraw {

template <typename Writer>
[[gnu::always_inline]] inline void drawRuns(CoveredTarget& target, const DeferredCopy& copy, Writer writer) {
  const OpaqueRuns& runs = *copy.runs;
  const std::uint16_t key = runs.key();
  const bool whole = copy.firstRow == 0 && copy.rows == copy.sourceHeight && copy.left == 0 &&
                     copy.right == copy.sourceWidth;
  // A whole sprite reads only its block; a part finds its first row.
  const std::uint16_t* in = whole ? runs.pixels() : runs.pixels(copy.firstRow);
  const std::uint16_t* header = whole ? runs.headers() : runs.headers(copy.firstRow);
  const std::uint16_t* const last = whole ? runs.headersEnd() : runs.headers(copy.firstRow + copy.rows);
  for (; header != last; header += Stretch::kWords) {
    const int start = Stretch::start(header);
    const int count = Stretch::count(header);
    const int from = std::max(start, copy.left);
    const int to = std::min(start + count, copy.right);
    if (from < to) {
      target.copy(copy.x + from - copy.left, copy.y + Stretch::row(header) - copy.firstRow, in + (from - start),
                  to - from, Stretch::keyed(header), key, writer);
    }
    in += count;
  }
}

// The last queued is nearest the viewer, so it goes first. Returns how many
// copies were hidden.
template <typename Writer>
[[gnu::always_inline]] inline std::size_t drawFrontToBack(CoveredTarget& target,
                                                          const std::vector<DeferredCopy>& copies, Writer writer) {
  std::size_t hidden = 0;
  for (auto copy = copies.rbegin(); copy != copies.rend(); ++copy) {
    if (target.hidden(copy->hideX, copy->hideY, copy->hideWidth, copy->hideHeight)) {
      ++hidden;
      continue;
    }
    if (copy->runs != nullptr) {
      drawRuns(target, *copy, writer);
      continue;
    }
    for (int row = 0; row < copy->rows; ++row) {
      target.copyOpaque(copy->x, copy->y + row, copy->pixels + row * copy->pixelStep, copy->right - copy->left);
    }
  }
  return hidden;
}

// Each way of writing, built for its processor.
std::size_t drawFrontToBackPortable(CoveredTarget& target, const std::vector<DeferredCopy>& copies);
// Only where maskedCopyInUse().
std::size_t drawFrontToBackMasked(CoveredTarget& target, const std::vector<DeferredCopy>& copies);

}  // namespace ddraw
