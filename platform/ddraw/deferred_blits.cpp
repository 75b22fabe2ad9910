#include "platform/ddraw/deferred_blits.h"

#include <algorithm>
#include <new>
#include <vector>

#include "platform/ddraw/deferred_draw.h"
#include "platform/ddraw/run_copy_masked.h"
#include "platform/ddraw/surface_impl.h"

namespace ddraw {

namespace {

class DeferredBlits {
 public:
  static constexpr std::size_t MOST_WAITING = 1 << 16;

  bool add(SurfaceImpl& target, const DeferredCopy& copy) {
    // A frame of the largest populations queues a few tens of thousands; a
    // program that never looks at its target must not queue for ever.
    if (target_ != &target || copies_.size() >= MOST_WAITING) flush();
    try {
      // Room for the coverage is taken now, so that drawing cannot fail.
      if (copies_.empty()) covered_.reserve(target.width(), target.height());
      copies_.push_back(copy);
    } catch (const std::bad_alloc&) {
      return false;
    }
    target_ = &target;
    return true;
  }

  void flush() {
    if (copies_.empty()) return;
    SurfaceImpl& target = *target_;
    covered_.begin(target.pixels(), target.pitchBytes() / 2, target.width(), target.height());
    if (maskedCopyInUse()) {
      drawFrontToBackMasked(covered_, copies_);
    } else {
      drawFrontToBackPortable(covered_, copies_);
    }
    copies_.clear();
    target_ = nullptr;
  }

 private:
  SurfaceImpl* target_ = nullptr;
  std::vector<DeferredCopy> copies_;
  CoveredTarget covered_;
};

// Never destroyed: surfaces released by static destructors still flush.
DeferredBlits& queue() {
  static auto* blits = new DeferredBlits;
  return *blits;
}

bool allowed = true;

}  // namespace

bool deferBlit(SurfaceImpl& target, DeferredCopy copy) {
  if (!allowed) return false;
  int left = copy.left, right = copy.right, top = copy.firstRow, bottom = copy.firstRow + copy.rows;
  // A sprite is hidden once the pixels it has are covered; read now, with
  // the key, so that a hidden sprite costs no read of its source at all.
  if (copy.runs != nullptr) {
    left = std::max(left, copy.runs->opaqueLeft());
    right = std::min(right, copy.runs->opaqueRight());
    top = std::max(top, copy.runs->opaqueTop());
    bottom = std::min(bottom, copy.runs->opaqueBottom());
    if (left >= right || top >= bottom) return true;
  }
  copy.hideX = copy.x + left - copy.left;
  copy.hideY = copy.y + top - copy.firstRow;
  copy.hideWidth = right - left;
  copy.hideHeight = bottom - top;
  return queue().add(target, copy);
}

void flushDeferredBlits() { queue().flush(); }

void allowDeferredBlits(bool allow) {
  flushDeferredBlits();
  allowed = allow;
}

}  // namespace ddraw
