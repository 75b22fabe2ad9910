/*
 * Instantiates the front-to-back drawing with the portable, pixel-by-pixel word writer.
 */
#include "platform/ddraw/deferred_draw.h"

namespace ddraw {

std::size_t drawFrontToBack(CoveredTarget& target, const std::vector<DeferredCopy>& copies) {
  return drawFrontToBack(target, copies, PortableWordCopy{});
}

}  // namespace ddraw
