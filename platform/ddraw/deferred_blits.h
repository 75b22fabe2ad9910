// Copies onto one surface wait here until anything could see or change the
// pixels they involve. Then, where most of them turn out hidden, they are
// drawn front to back over a covered target: with thousands of creatures on
// the field most sprites lie under later ones, and those cost no reads of
// their pixels. Elsewhere they are drawn back to front, as made. Only the
// surface operations of drawing.h use the queue; they decide when it is
// drawn.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ddraw/opaque_runs.h"
#include "platform/ddraw/pixel_plane.h"

namespace ddraw {

class SurfaceImpl;

// Part of a source: rows [firstRow, firstRow + rows), columns [left, right),
// its top-left landing at (x, y) of the target.
struct DeferredCopy {
  // The keyed source's packed runs, or null for an opaque copy of `pixels`.
  const OpaqueRuns* runs = nullptr;
  const std::uint16_t* pixels = nullptr;  // opaque: the part's first pixel
  std::ptrdiff_t pixelStep = 0;           // opaque: pixels between its rows
  int sourceWidth = 0;
  int sourceHeight = 0;
  int firstRow = 0;
  int rows = 0;
  int left = 0;
  int right = 0;
  int x = 0;
  int y = 0;
  // Filled in when queued: the part of the target that, once covered,
  // hides the whole copy.
  int hideX = 0;
  int hideY = 0;
  int hideWidth = 0;
  int hideHeight = 0;
  // The start of the packed block, to ask memory for it ahead of drawing.
  const std::uint16_t* firstHeader = nullptr;
};

// Queues a copy onto `target`, after drawing what waits for another surface.
// False when it could not be queued or the drawing policy has blits drawn
// at once; the caller then draws it at once.
bool deferBlit(const SurfaceImpl& target, const PixelPlane& pixels, DeferredCopy copy);
// Draws everything queued.
void flushDeferredBlits();
// The surface the queued copies wait for; null when none waits.
const SurfaceImpl* waitingTarget();

}  // namespace ddraw
