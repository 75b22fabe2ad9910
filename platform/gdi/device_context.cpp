/*
 * Creates device contexts over caller-supplied 16-bit pixel memory and hands each out as an HDC
 * that is simply the context's address. A process-wide set of live contexts lets every entry point
 * turn a handle back into a context, or reject one that was never created or was already deleted.
 * The pixel calls convert between COLORREF and the stored pixel through the target's layout, and
 * the attribute setters store the new value and return the previous one.
 */
#include "platform/gdi/device_context.h"

#include <unordered_set>

#include "platform/gdi/pixel_codec.h"

namespace win32 {

namespace {
// Never destroyed: contexts may be released during static destruction.
std::unordered_set<DeviceContext*>& liveContexts() {
  static auto* contexts = new std::unordered_set<DeviceContext*>;
  return *contexts;
}
}  // namespace

HDC createSurfaceDC(const PixelTarget& target) {
  // A null pixel pointer or an empty surface gets a null handle, so contains() and row() on a live
  // context can assume real rows exist.
  if (target.pixels == nullptr || target.width <= 0 || target.height <= 0) return nullptr;
  auto* context = new DeviceContext;
  context->target = target;
  liveContexts().insert(context);
  return reinterpret_cast<HDC>(context);
}

bool deleteSurfaceDC(HDC dc) {
  DeviceContext* context = deviceContextFrom(dc);
  // An unknown handle, including one already deleted, fails here; erasing before the delete is
  // what makes a second delete fail.
  if (context == nullptr) return false;
  liveContexts().erase(context);
  delete context;
  return true;
}

DeviceContext* deviceContextFrom(HDC dc) {
  auto* context = reinterpret_cast<DeviceContext*>(dc);
  // The cast alone proves nothing; only membership in the live set makes the pointer usable, so
  // stray or stale handles yield null.
  return liveContexts().count(context) != 0 ? context : nullptr;
}

COLORREF GetPixel(HDC dc, int x, int y) {
  DeviceContext* context = deviceContextFrom(dc);
  if (context == nullptr || !context->contains(x, y)) return CLR_INVALID;
  return pixelToColour(context->target.layout, context->row(y)[x]);
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour) {
  DeviceContext* context = deviceContextFrom(dc);
  if (context == nullptr || !context->contains(x, y)) return CLR_INVALID;
  std::uint16_t pixel = colourToPixelValue(context->target.layout, colour);
  context->row(y)[x] = pixel;
  // Returns the colour decoded back from the stored pixel, so the caller sees what the pixel
  // format could hold rather than the colour asked for.
  return pixelToColour(context->target.layout, pixel);
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
  DeviceContext* context = deviceContextFrom(dc);
  if (context == nullptr) return CLR_INVALID;
  COLORREF previous = context->textColour;
  context->textColour = colour;
  return previous;
}

COLORREF SetBkColor(HDC dc, COLORREF colour) {
  DeviceContext* context = deviceContextFrom(dc);
  if (context == nullptr) return CLR_INVALID;
  COLORREF previous = context->backColour;
  context->backColour = colour;
  return previous;
}

int SetBkMode(HDC dc, int mode) {
  DeviceContext* context = deviceContextFrom(dc);
  // Any mode other than TRANSPARENT or OPAQUE returns 0 and leaves the current mode unchanged, the
  // same result as a bad handle.
  if (context == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int previous = context->backMode;
  context->backMode = mode;
  return previous;
}

}  // namespace win32
