/*
 * Implements the surface's two blits. BltFast copies a rectangle of another surface, optionally
 * skipping source colour-key pixels. Blt only supports colour fill. Both refuse lost or busy
 * surfaces and rectangles failing rectInside before any pixel is written. A full-size copy from
 * the primary's own back buffer also asks the current host to present.
 */
#include "platform/ddraw/drawing.h"
#include "platform/ddraw/surface_impl.h"

namespace ddraw {

namespace {

// A rectangle passes only when it is non-empty and lies within width by height; {0,0,0,5} fails
// because left is not below right.
bool rectInside(const win32::RECT& rect, int width, int height) {
  return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right && rect.top < rect.bottom &&
         rect.right <= width && rect.bottom <= height;
}

}  // namespace

HRESULT IDirectDrawSurface::BltFast(DWORD x, DWORD y, IDirectDrawSurface* source, win32::RECT* sourceRect,
                                    DWORD flags) {
  if (source == nullptr) return DDERR_INVALIDPARAMS;
  SurfaceImpl& to = impl();
  SurfaceImpl& from = source->impl();
  if (to.lost() || from.lost()) return DDERR_SURFACELOST;
  if (to.busy() || from.busy()) return DDERR_SURFACEBUSY;
  win32::RECT rect{0, 0, from.width(), from.height()};
  if (sourceRect != nullptr) rect = *sourceRect;
  if (!rectInside(rect, from.width(), from.height())) return DDERR_INVALIDRECT;
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  // x and y are unsigned, so the sums are taken in 64 bits to keep a huge x from wrapping; with a
  // 640-wide target, x 600 plus width 50 gives 650 and is refused.
  if (x > static_cast<DWORD>(to.width()) || y > static_cast<DWORD>(to.height()) ||
      static_cast<std::int64_t>(x) + width > to.width() || static_cast<std::int64_t>(y) + height > to.height()) {
    return DDERR_INVALIDRECT;
  }
  // Flags are checked only after the bounds, so a bad rectangle reports INVALIDRECT before
  // UNSUPPORTED.
  if (flags & DDBLTFAST_DESTCOLORKEY) return DDERR_UNSUPPORTED;
  const bool keyed = (flags & DDBLTFAST_SRCCOLORKEY) != 0;
  if (keyed && !from.hasKey) return DDERR_NOCOLORKEY;

  const int destX = static_cast<int>(x);
  const int destY = static_cast<int>(y);
  Drawing::blitFast(to, destX, destY, from, rect, keyed);
  // Only the copy of the whole back buffer is a present; a full-size blit of
  // anything else onto a windowed primary just starts a frame.
  const bool wholeFrameFromBack = to.isPrimary() && to.backBuffer != nullptr && &from == &to.backBuffer->impl() &&
                                  destX == 0 && destY == 0 && width == to.width() && height == to.height();
  if (wholeFrameFromBack) {
    if (host::Host* current = host::currentOrNull()) current->presentNow();
  }
  return DD_OK;
}

HRESULT IDirectDrawSurface::Blt(win32::RECT* destRect, IDirectDrawSurface*, win32::RECT*, DWORD flags,
                                DDBLTFX* fx) {
  if ((flags & DDBLT_COLORFILL) == 0) return DDERR_UNSUPPORTED;
  // Either of the two structure sizes is accepted in dwSize.
  if (fx == nullptr || (fx->dwSize != DDBLTFX_SIZE && fx->dwSize != sizeof(DDBLTFX))) return DDERR_INVALIDPARAMS;
  SurfaceImpl& to = impl();
  if (to.lost()) return DDERR_SURFACELOST;
  if (to.busy()) return DDERR_SURFACEBUSY;
  win32::RECT rect{0, 0, to.width(), to.height()};
  if (destRect != nullptr) rect = *destRect;
  if (!rectInside(rect, to.width(), to.height())) return DDERR_INVALIDRECT;
  // Only the low 16 bits of the fill colour reach the pixels.
  Drawing::colourFill(to, rect, static_cast<std::uint16_t>(fx->dwFillColor));
  return DD_OK;
}

}  // namespace ddraw
