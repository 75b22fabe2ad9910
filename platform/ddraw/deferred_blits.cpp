#include "platform/ddraw/deferred_blits.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "platform/ddraw/deferred_draw.h"
#include "platform/ddraw/drawing_policy.h"
#include "platform/ddraw/run_copy.h"

namespace ddraw {

namespace {

class DeferredBlits {
 public:
  static constexpr std::size_t MOST_WAITING = 1 << 16;

  bool add(const SurfaceImpl& target, const PixelPlane& pixels, const DeferredCopy& copy) {
    // A frame of the largest populations queues a few tens of thousands; a
    // program that never looks at its target must not queue for ever.
    if (target_ != &target || copies_.size() >= MOST_WAITING) flush();
    try {
      // Room for the coverage is taken now, so that drawing cannot fail.
      if (copies_.empty()) covered_.reserve(pixels.width, pixels.height);
      copies_.push_back(copy);
    } catch (const std::bad_alloc&) {
      return false;
    }
    target_ = &target;
    pixels_ = pixels;
    return true;
  }

  void flush() {
    if (copies_.empty()) return;
    if (drawsFrontToBack()) {
      covered_.begin(pixels_.pixels, pixels_.pitch, pixels_.width, pixels_.height);
      const std::size_t hidden = drawFrontToBack(covered_, copies_);
      flushesSinceTried_ = 0;
      frontToBackPays_ = hidden * 4 >= copies_.size() * 3;
    } else {
      drawBackToFront();
    }
    copies_.clear();
    target_ = nullptr;
  }

  const SurfaceImpl* target() const { return target_; }

 private:
  // Front to back pays where most copies are hidden: below three in four the
  // bookkeeping of covered pixels costs more than the pixels it saves (a
  // field of a thousand creatures hides about three in five). Which it is
  // shows when drawing front to back; while it does not pay, every 16th
  // large flush tries again. A flush of few copies is cheap either way.
  bool drawsFrontToBack() {
    constexpr std::size_t FEWEST_TO_WEIGH = 64;
    constexpr int FLUSHES_BETWEEN_TRIES = 16;
    const DrawingOrder order = drawingPolicy().order;
    if (order != DrawingOrder::Chosen) return order == DrawingOrder::FrontToBack;
    if (copies_.size() < FEWEST_TO_WEIGH) return false;
    return frontToBackPays_ || ++flushesSinceTried_ >= FLUSHES_BETWEEN_TRIES;
  }

  // Each copy whole, in the order made, as a blit made at once draws it.
  void drawBackToFront() {
    const std::ptrdiff_t step = pixels_.pitch;
    for (const DeferredCopy& copy : copies_) {
      std::uint16_t* out = pixels_.row(copy.y) + copy.x;
      const auto width = static_cast<std::size_t>(copy.right - copy.left);
      if (copy.runs == nullptr && copy.pixelStep == step && width == static_cast<std::size_t>(step)) {
        // Whole rows lying end to end, as a background is: one copy.
        std::memcpy(out, copy.pixels, width * 2 * static_cast<std::size_t>(copy.rows));
      } else if (copy.runs == nullptr) {
        for (int row = 0; row < copy.rows; ++row) {
          std::memcpy(out + row * step, copy.pixels + row * copy.pixelStep, width * 2);
        }
      } else {
        copyOpaqueRuns(out, step, *copy.runs, copy.sourceWidth, copy.sourceHeight, copy.firstRow, copy.rows,
                       copy.left, copy.right);
      }
    }
  }

  bool frontToBackPays_ = false;
  int flushesSinceTried_ = 0;
  const SurfaceImpl* target_ = nullptr;
  PixelPlane pixels_;
  std::vector<DeferredCopy> copies_;
  CoveredTarget covered_;
};

// Never destroyed: surfaces released by static destructors still flush.
DeferredBlits& queue() {
  static auto* blits = new DeferredBlits;
  return *blits;
}

}  // namespace

bool deferBlit(const SurfaceImpl& target, const PixelPlane& pixels, DeferredCopy copy) {
  if (!drawingPolicy().blitsWait) return false;
  int left = copy.left, right = copy.right, top = copy.firstRow, bottom = copy.firstRow + copy.rows;
  // A sprite is hidden once the pixels it has are covered; read now, with
  // the key, so that a hidden sprite costs no read of its source at all.
  if (copy.runs != nullptr) {
    left = std::max(left, copy.runs->opaqueLeft());
    right = std::min(right, copy.runs->opaqueRight());
    top = std::max(top, copy.runs->opaqueTop());
    bottom = std::min(bottom, copy.runs->opaqueBottom());
    if (left >= right || top >= bottom) return true;
    copy.firstHeader = copy.runs->headers();
  }
  copy.hideX = copy.x + left - copy.left;
  copy.hideY = copy.y + top - copy.firstRow;
  copy.hideWidth = right - left;
  copy.hideHeight = bottom - top;
  return queue().add(target, pixels, copy);
}

void flushDeferredBlits() { queue().flush(); }

const SurfaceImpl* waitingTarget() { return queue().target(); }

}  // namespace ddraw
