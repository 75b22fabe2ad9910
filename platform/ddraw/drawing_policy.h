// How blits are drawn. The program always lets them wait and lets the
// drawing choose the order (drawing_policy.cpp); that file holds nothing
// else, so that a test or benchmark can link its own policy in its place
// and compare the ways.
#pragma once

namespace ddraw {

enum class DrawingOrder { Chosen, FrontToBack, BackToFront };

struct DrawingPolicy {
  bool blitsWait = true;
  DrawingOrder order = DrawingOrder::Chosen;
};

DrawingPolicy drawingPolicy();

}  // namespace ddraw
