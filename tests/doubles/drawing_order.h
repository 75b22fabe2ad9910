// The drawing policy as tests and benchmarks set it: blits drawn at once or
// waiting, and the order waiting blits are drawn in. Linked in place of
// platform/ddraw/drawing_policy.cpp; the program itself has no such switch.
#pragma once

#include "platform/ddraw/drawing_policy.h"

namespace ddraw {

void allowDeferredBlits(bool allow);
void chooseDrawingOrder(DrawingOrder order);

}  // namespace ddraw
