// The calls whose failures the game must survive, each handing on to its
// work. They stand alone in this file so that a test program can link its
// own versions of them, which fail on demand, in its place.
#include "platform/ddraw/entry_points.h"
#include "platform/ddraw/surface_impl.h"

namespace ddraw {

HRESULT DirectDrawCreate(void*, IDirectDraw** object, void*) { return createDirectDraw(object); }

HRESULT IDirectDraw::SetCooperativeLevel(win32::HWND window, DWORD flags) {
  return setCooperativeLevel(window, flags);
}

HRESULT IDirectDraw::SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel) {
  return setDisplayMode(width, height, bitsPerPixel);
}

HRESULT IDirectDraw::CreateSurface(DDSURFACEDESC* desc, IDirectDrawSurface** surface, void*) {
  return createSurface(desc, surface);
}

HRESULT IDirectDrawSurface::Lock(win32::RECT* rect, DDSURFACEDESC* desc, DWORD, void*) {
  return impl().lock(desc, rect);
}

HRESULT IDirectDrawSurface::GetDC(win32::HDC* dc) { return impl().getDC(dc); }

}  // namespace ddraw
