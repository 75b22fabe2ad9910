/*
 * Operates on the shared display context: picks the surface to draw on, shows a finished frame by
 * flipping or copying, sets the clip and chooses keyed or opaque blits. It also restores a lost
 * primary surface before drawing.
 */
#include "display/display.h"
#include "display/display_context.h"

using namespace ddraw;

// Returns 1 when the primary was lost and a restore was attempted, 0 without a primary, and
// IsLost's own result otherwise.
win32::HRESULT restoreLost() {
  DisplayContext& context = display();
  if (context.primary == nullptr) return 0;
  HRESULT lost = context.primary->IsLost();
  if (lost == DDERR_SURFACELOST) {
    context.primary->Restore();
    return 1;
  }
  return lost;
}

IDirectDrawSurface* drawTarget() {
  DisplayContext& context = display();
  // Windowed or single-buffered displays draw straight onto the primary.
  if (context.flags & (DISPLAY_WINDOWED | DISPLAY_NO_BACK_BUFFER)) return context.primary;
  return context.backBuffer;
}

void present() {
  DisplayContext& context = display();
  if (context.flags & DISPLAY_WINDOWED) return;
  if (context.primary == nullptr) return;
  if (context.flags & DISPLAY_FLIP) {
    context.primary->Flip(nullptr, DDFLIP_WAIT);
  } else if ((context.flags & DISPLAY_COPY) && context.backBuffer != nullptr) {
    // Waits for the vertical blank before copying, which limits tearing.
    context.directDraw->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr);
    context.primary->BltFast(0, 0, context.backBuffer, nullptr, DDBLTFAST_WAIT);
  }
}

void setClip(int left, int top, int right, int bottom) { display().clip = win32::RECT{left, top, right, bottom}; }

void resetClip() {
  DisplayContext& context = display();
  context.clip = win32::RECT{0, 0, context.width, context.height};
}

void setKeyedBlits(int keyed) {
  display().blitFlags = keyed != 0 ? (DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT) : DDBLTFAST_WAIT;
}
