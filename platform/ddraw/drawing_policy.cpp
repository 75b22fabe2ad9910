/*
 * Returns the default policy: blits wait and the drawing picks the order.
 */
#include "platform/ddraw/drawing_policy.h"

namespace ddraw {

DrawingPolicy drawingPolicy() { return {}; }

}  // namespace ddraw
