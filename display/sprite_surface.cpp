/*
 * Works on bare surfaces beneath SpriteImage. Bitmap files are read into global memory blocks,
 * copied through GDI onto new or restored surfaces, and given the context's colour key. Every path
 * that reads a block unlocks and frees it before returning. Drawing clips the image to the
 * context's clip and then blits it onto the current draw target with the context's blit flags.
 */
#include "display/sprite_surface.h"

#include "display/dib_reader.h"
#include "display/display.h"
#include "display/display_context.h"
#include "platform/gdi/gdi.h"
#include "platform/win32/memory.h"

using namespace ddraw;

namespace {

// The bitmap onto the surface, converted by GDI to the surface's format.
void copyBitmap(IDirectDrawSurface* surface, const void* dib, int width, int height) {
  win32::HDC dc = nullptr;
  // If no DC can be had, the surface stays unpainted and no error is reported.
  if (surface->GetDC(&dc) != DD_OK) return;
  win32::StretchDIBits(dc, 0, 0, width, height, 0, 0, width, height, dibBits(dib),
                       static_cast<const win32::BITMAPINFO*>(dib), win32::DIB_RGB_COLORS, win32::SRCCOPY);
  surface->ReleaseDC(dc);
}

int absolute(int value) { return value < 0 ? -value : value; }

}  // namespace

void surfaceSize(IDirectDrawSurface* surface, int& width, int& height) {
  width = 0;
  height = 0;
  if (surface == nullptr) return;
  DDSURFACEDESC desc;
  desc.dwSize = DDSURFACEDESC_SIZE;
  desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  if (surface->GetSurfaceDesc(&desc) != DD_OK) return;
  width = static_cast<int>(desc.dwWidth);
  height = static_cast<int>(desc.dwHeight);
}

int loadBitmapSurface(const char* fileName, IDirectDrawSurface** surface, int videoMemory) {
  DisplayContext& context = display();
  win32::HGLOBAL block = readDibFile(fileName);
  if (block == nullptr) return 0;
  const void* dib = win32::GlobalLock(block);
  const int width = dibWidth(dib);
  // A top-down picture (negative height) is as tall as its magnitude.
  const int height = absolute(dibHeight(dib));

  DDSURFACEDESC desc;
  desc.dwSize = DDSURFACEDESC_SIZE;
  desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  desc.dwWidth = static_cast<DWORD>(width);
  desc.dwHeight = static_cast<DWORD>(height);
  // A videoMemory of 0 forces system memory. Otherwise the driver chooses where the surface goes.
  desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | (videoMemory == 0 ? DDSCAPS_SYSTEMMEMORY : 0);
  if (context.directDraw == nullptr || context.directDraw->CreateSurface(&desc, surface, nullptr) != DD_OK) {
    *surface = nullptr;
    win32::GlobalUnlock(block);
    freeDib(block);
    return 0;
  }
  copyBitmap(*surface, dib, width, height);
  win32::GlobalUnlock(block);
  freeDib(block);
  (*surface)->SetColorKey(DDCKEY_SRCBLT, &context.colourKey);
  return 1;
}

void createBlankSurface(int width, int height, IDirectDrawSurface** surface) {
  DisplayContext& context = display();
  *surface = nullptr;
  if (context.directDraw == nullptr) return;
  DDSURFACEDESC desc;
  desc.dwSize = DDSURFACEDESC_SIZE;
  desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  desc.dwWidth = static_cast<DWORD>(width);
  desc.dwHeight = static_cast<DWORD>(height);
  desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  // Sizes of zero or below are refused before CreateSurface is called.
  if (width <= 0 || height <= 0 || context.directDraw->CreateSurface(&desc, surface, nullptr) != DD_OK) {
    *surface = nullptr;
    return;
  }
  (*surface)->SetColorKey(DDCKEY_SRCBLT, &context.colourKey);
}

int reloadIfLost(const char* fileName, IDirectDrawSurface* surface) {
  if (surface == nullptr) return 0;
  // A surface that is not lost needs nothing, so the file is read only after a loss.
  if (surface->IsLost() == DD_OK) return 1;
  if (surface->IsLost() != DDERR_SURFACELOST) return 0;
  win32::HGLOBAL block = readDibFile(fileName);
  if (block == nullptr) return 0;
  const void* dib = win32::GlobalLock(block);
  const int width = dibWidth(dib);
  const int height = absolute(dibHeight(dib));
  // The file is read before Restore, so a missing file leaves the surface lost for the next draw
  // to try again.
  if (surface->Restore() != DD_OK) {
    win32::GlobalUnlock(block);
    freeDib(block);
    return 0;
  }
  copyBitmap(surface, dib, width, height);
  win32::GlobalUnlock(block);
  freeDib(block);
  surface->SetColorKey(DDCKEY_SRCBLT, &display().colourKey);
  return 1;
}

bool clipImage(int w, int h, int x, int y, int topLeft, const win32::RECT& clip, win32::POINT& destination,
               win32::RECT& source) {
  // Unless topLeft is set, x and y name the centre. For example, w=32 and x=100 give left=84.
  const int hw = topLeft == 0 ? w / 2 : 0;
  const int hh = topLeft == 0 ? h / 2 : 0;
  const int left = x - hw;
  const int top = y - hh;
  source = win32::RECT{0, 0, w, h};
  // For example, a clip right of 640 with left=620 and w=32 trims source.right to 20, so the first
  // 20 columns are drawn.
  if (left + w > clip.right) source.right = clip.right - left;
  if (top + h > clip.bottom) source.bottom = clip.bottom - top;
  // A cut on the left or top moves the source start and pins the destination to the clip edge.
  if (left < clip.left) {
    source.left = clip.left - left;
    destination.x = clip.left;
  } else {
    destination.x = left;
  }
  if (top < clip.top) {
    source.top = clip.top - top;
    destination.y = clip.top;
  } else {
    destination.y = top;
  }
  // False when nothing is left, including an image wholly outside the clip.
  return source.left < source.right && source.top < source.bottom;
}

void blitImage(IDirectDrawSurface* surface, int width, int height, int x, int y, int topLeft) {
  DisplayContext& context = display();
  // A lost primary is restored before drawing so the blit has a usable target.
  restoreLost();
  IDirectDrawSurface* target = drawTarget();
  if (surface == nullptr || target == nullptr) return;
  win32::POINT destination;
  win32::RECT source;
  if (!clipImage(width, height, x, y, topLeft, context.clip, destination, source)) return;
  // A clip reaching outside the target makes BltFast refuse the draw.
  if (destination.x < 0 || destination.y < 0) return;
  target->BltFast(static_cast<DWORD>(destination.x), static_cast<DWORD>(destination.y), surface, &source,
                  context.blitFlags);
}
