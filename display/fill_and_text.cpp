/*
 * Converts colours to a surface's native pixel values and draws fills and text on the current
 * target. colourToPixel has GDI write the colour into the top-left pixel, reads the raw bits back
 * under a lock, then restores the old pixel. fillClip fills the clip with that value, and drawText
 * applies the stored font, colours and background mode through a surface DC.
 */
#include "display/display.h"
#include "display/display_context.h"
#include "platform/gdi/gdi.h"

using namespace ddraw;

win32::DWORD colourToPixel(IDirectDrawSurface* surface, win32::COLORREF colour) {
  // All ones marks a missing surface, and also a lock that failed below.
  if (surface == nullptr) return 0xFFFFFFFFu;
  win32::COLORREF remembered = win32::CLR_INVALID;
  win32::HDC dc = nullptr;
  if (colour != win32::CLR_INVALID && surface->GetDC(&dc) == DD_OK) {
    // GDI does the conversion; the old pixel is saved so the surface looks unchanged afterwards.
    remembered = win32::GetPixel(dc, 0, 0);
    win32::SetPixel(dc, 0, 0, colour);
    surface->ReleaseDC(dc);
  }
  DDSURFACEDESC desc;
  desc.dwSize = DDSURFACEDESC_SIZE;
  HRESULT result;
  // Spins while the surface is still busy drawing; any other error leaves the all-ones value.
  while ((result = surface->Lock(nullptr, &desc, 0, nullptr)) == DDERR_WASSTILLDRAWING) {
  }
  win32::DWORD value = 0xFFFFFFFFu;
  if (result == DD_OK) {
    win32::DWORD bitCount = desc.ddpfPixelFormat.dwRGBBitCount;
    if (bitCount > 16) {
      value = *static_cast<const std::uint32_t*>(desc.lpSurface);
      // Above 16 bits the word is masked to the surface's depth, so 24 bits keeps 0xFFFFFF; at 32
      // nothing is masked, since shifting by 32 is undefined.
      if (bitCount < 32) value &= (1u << bitCount) - 1u;
    } else {
      value = *static_cast<const std::uint16_t*>(desc.lpSurface) & ((1u << bitCount) - 1u);
    }
    surface->Unlock(desc.lpSurface);
  }
  if (colour != win32::CLR_INVALID && surface->GetDC(&dc) == DD_OK) {
    win32::SetPixel(dc, 0, 0, remembered);
    surface->ReleaseDC(dc);
  }
  return value;
}

void fillClip(int red, int green, int blue) {
  DisplayContext& context = display();
  IDirectDrawSurface* target = drawTarget();
  if (target == nullptr) return;
  DDBLTFX fx;
  fx.dwSize = DDBLTFX_SIZE;
  fx.dwFillColor = colourToPixel(target, win32::RGB(red, green, blue));
  // Fills only the clip rectangle; DDBLT_WAIT waits out a busy surface instead of failing.
  target->Blt(&context.clip, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
}

void createFont(int slot, int height, const char* faceName, int weight) {
  DisplayContext& context = display();
  // Replaces any font already in the slot; the slot must be 0 to 9.
  if (context.fonts[slot] != nullptr) {
    win32::DeleteObject(context.fonts[slot]);
    context.fonts[slot] = nullptr;
  }
  context.fonts[slot] = win32::CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, win32::ANSI_CHARSET,
                                           win32::OUT_DEFAULT_PRECIS, win32::CLIP_DEFAULT_PRECIS,
                                           win32::DEFAULT_QUALITY, win32::DEFAULT_PITCH | win32::FF_DONTCARE,
                                           faceName);
}

void setTextColour(int red, int green, int blue) { display().textColour = win32::RGB(red, green, blue); }

void setTextBackColour(int red, int green, int blue) { display().textBackColour = win32::RGB(red, green, blue); }

void setTextTransparent(int on) {
  DisplayContext& context = display();
  if (on != 0) {
    context.flags |= DISPLAY_TRANSPARENT_TEXT;
  } else {
    context.flags &= ~DISPLAY_TRANSPARENT_TEXT;
  }
}

void drawText(int fontSlot, const char* text, int left, int top, int right, int bottom, IDirectDrawSurface* surface,
              win32::UINT format) {
  DisplayContext& context = display();
  restoreLost();
  if (surface == nullptr) surface = drawTarget();
  win32::HDC dc = nullptr;
  // No context to be had (no surface, or it is lost or busy): nothing to draw on.
  if (surface == nullptr || text == nullptr || surface->GetDC(&dc) != DD_OK) return;
  win32::HGDIOBJ previous = win32::SelectObject(dc, context.fonts[fontSlot]);
  win32::SetTextColor(dc, context.textColour);
  win32::SetBkColor(dc, context.textBackColour);
  win32::SetBkMode(dc, (context.flags & DISPLAY_TRANSPARENT_TEXT) ? win32::TRANSPARENT : win32::OPAQUE);
  win32::RECT rect{left, top, right, bottom};
  win32::DrawTextA(dc, text, -1, &rect, format);
  // Puts the previous font back before the DC returns to DirectDraw.
  if (previous != nullptr) win32::SelectObject(dc, previous);
  surface->ReleaseDC(dc);
}
