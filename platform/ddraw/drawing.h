// The one way to a surface's pixels. Blits may wait and be drawn later,
// front to back from packed runs (deferred_blits.h, opaque_runs.h): each
// operation here first draws what waits that it would otherwise miss or
// spoil, so what anyone sees is what drawing each blit at once would have
// given. Only these operations touch a surface's pixels or packed runs.
#pragma once

#include <cstdint>

#include "platform/win32/types.h"

namespace ddraw {

class OpaqueRuns;
class SurfaceImpl;

class Drawing {
 public:
  // BltFast with its arguments checked: `part` lies inside `from`, and
  // placed at (x, y) inside `to`.
  static void blitFast(SurfaceImpl& to, int x, int y, SurfaceImpl& from, const win32::RECT& part, bool keyed);
  // Blt's colour fill, `rect` inside `to`.
  static void colourFill(SurfaceImpl& to, const win32::RECT& rect, std::uint16_t colour);
  // Lock and GetDC: the pixels with every blit drawn, for whoever holds
  // them to read and write until Unlock or ReleaseDC calls `handedBack`.
  static std::uint16_t* handOut(SurfaceImpl& surface);
  static void handedBack(SurfaceImpl& surface);
  // Before a surface's colour key, memory or life changes (SetColorKey,
  // loss, restore, flip, release): every blit that reads or writes it drawn.
  static void settle(SurfaceImpl& surface);
  // The host is about to show the screen.
  static void finishScreen();

 private:
  // The pixels other than `key` packed, built on first use after the pixels
  // last changed; null when there was no memory for them or the surface is
  // too wide to pack.
  static const OpaqueRuns* packedRuns(SurfaceImpl& surface, std::uint16_t key);
};

}  // namespace ddraw
