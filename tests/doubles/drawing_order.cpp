/*
 * Keeps one DrawingPolicy, which allowDeferredBlits and chooseDrawingOrder set and drawingPolicy
 * returns as a copy.
 */
#include "tests/doubles/drawing_order.h"

namespace ddraw {

namespace {
DrawingPolicy policy;
}

DrawingPolicy drawingPolicy() { return policy; }

void allowDeferredBlits(bool allow) { policy.blitsWait = allow; }

void chooseDrawingOrder(DrawingOrder order) { policy.order = order; }

}  // namespace ddraw
