// The entry points of platform/ddraw/entry_points.cpp, each failing first
// when a failure is pending for it. Every one of them must be here: the
// linker then leaves the program's own versions out.
#include "tests/doubles/ddraw_faults.h"

#include <array>

#include "platform/ddraw/entry_points.h"
#include "platform/ddraw/surface_impl.h"

namespace ddraw {

namespace faults {

namespace {
std::array<HRESULT, static_cast<std::size_t>(Operation::Count)> pending{};

// Consumes a pending failure: DD_OK when none is set.
HRESULT take(Operation operation) {
  HRESULT code = pending[static_cast<std::size_t>(operation)];
  pending[static_cast<std::size_t>(operation)] = DD_OK;
  return code;
}
}  // namespace

void failNext(Operation operation, HRESULT code) { pending[static_cast<std::size_t>(operation)] = code; }

void clearAll() { pending.fill(DD_OK); }

}  // namespace faults

HRESULT DirectDrawCreate(void*, IDirectDraw** object, void*) {
  if (object != nullptr) *object = nullptr;
  if (HRESULT fault = faults::take(faults::Operation::DirectDrawCreate); fault != DD_OK) return fault;
  return createDirectDraw(object);
}

HRESULT IDirectDraw::SetCooperativeLevel(win32::HWND window, DWORD flags) {
  if (HRESULT fault = faults::take(faults::Operation::SetCooperativeLevel); fault != DD_OK) return fault;
  return setCooperativeLevel(window, flags);
}

HRESULT IDirectDraw::SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel) {
  if (HRESULT fault = faults::take(faults::Operation::SetDisplayMode); fault != DD_OK) return fault;
  return setDisplayMode(width, height, bitsPerPixel);
}

HRESULT IDirectDraw::CreateSurface(DDSURFACEDESC* desc, IDirectDrawSurface** surface, void*) {
  if (surface != nullptr) *surface = nullptr;
  if (HRESULT fault = faults::take(faults::Operation::CreateSurface); fault != DD_OK) return fault;
  return createSurface(desc, surface);
}

HRESULT IDirectDrawSurface::Lock(win32::RECT* rect, DDSURFACEDESC* desc, DWORD, void*) {
  if (HRESULT fault = faults::take(faults::Operation::Lock); fault != DD_OK) return fault;
  return impl().lock(desc, rect);
}

HRESULT IDirectDrawSurface::GetDC(win32::HDC* dc) {
  if (HRESULT fault = faults::take(faults::Operation::GetDC); fault != DD_OK) return fault;
  return impl().getDC(dc);
}

}  // namespace ddraw
