// Drawing queued copies front to back over a covered target.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/ddraw/covered_target.h"
#include "platform/ddraw/deferred_blits.h"
#include "platform/ddraw/run_walk.h"

namespace ddraw {

template <typename Writer>
[[gnu::always_inline]] inline void drawRuns(CoveredTarget& target, const DeferredCopy& copy, Writer writer) {
  const std::uint16_t key = copy.runs->key();
  walkOpaqueRuns(*copy.runs, copy.sourceWidth, copy.sourceHeight, copy.firstRow, copy.rows, copy.left, copy.right,
                 [&](int row, int column, const std::uint16_t* in, int count, bool keyed) {
                   target.copy(copy.x + column, copy.y + row, in, count, keyed, key, writer);
                 });
}

// The last queued is nearest the viewer, so it goes first. Returns how many
// copies were hidden.
//
// The sources lie far apart in memory. Whether the next copy is hidden is
// known a step ahead (drawing only ever hides more), and where it is not,
// its packed runs are asked for while this copy is drawn. A hidden copy
// still reads nothing of its source.
template <typename Writer>
[[gnu::always_inline]] inline std::size_t drawFrontToBack(CoveredTarget& target,
                                                          const std::vector<DeferredCopy>& copies, Writer writer) {
  const auto isHidden = [&target](const DeferredCopy& copy) {
    return target.hidden(copy.hideX, copy.hideY, copy.hideWidth, copy.hideHeight);
  };
  std::size_t hidden = 0;
  bool hiddenBefore = !copies.empty() && isHidden(copies.back());
  for (auto copy = copies.rbegin(); copy != copies.rend(); ++copy) {
    const bool wasHidden = hiddenBefore;
    if (copy + 1 != copies.rend()) {
      const DeferredCopy& following = copy[1];
      hiddenBefore = isHidden(following);
      if (!hiddenBefore && following.runs != nullptr) {
        __builtin_prefetch(following.runs);
        __builtin_prefetch(following.firstHeader);
      }
    }
    if (wasHidden || isHidden(*copy)) {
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

// The same, one word at a time as PortableWordCopy writes it.
std::size_t drawFrontToBack(CoveredTarget& target, const std::vector<DeferredCopy>& copies);

}  // namespace ddraw
