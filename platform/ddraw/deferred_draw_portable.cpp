#include "platform/ddraw/deferred_draw.h"

namespace ddraw {

void drawFrontToBackPortable(CoveredTarget& target, const std::vector<DeferredCopy>& copies) {
  drawFrontToBack(target, copies, PortableWordCopy{});
}

}  // namespace ddraw
