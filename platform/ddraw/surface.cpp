/*
 * Implements the public surface methods over SurfaceImpl: reference counting, chain lookup,
 * descriptions, flipping and colour keys. Each method checks its arguments and the surface's state
 * before touching pixels. Anything that changes a surface's memory or key first has Drawing settle
 * the blits that wait on it.
 */
#include "platform/ddraw/drawing.h"
#include "platform/ddraw/surface_impl.h"

namespace ddraw {

namespace {
// Accepts either the documented structure size or this build's own sizeof.
bool sizeOk(DWORD size, DWORD documented, std::size_t ours) { return size == documented || size == ours; }
}  // namespace

ULONG IDirectDrawSurface::AddRef() { return ++impl().references; }

ULONG IDirectDrawSurface::Release() {
  // A Release past zero returns zero without deleting again.
  if (impl().references == 0) return 0;
  ULONG left = --impl().references;
  // A back buffer lives as long as the primary of its chain.
  if (left == 0 && impl().frontOfChain == nullptr) delete &impl();
  return left;
}

HRESULT IDirectDrawSurface::GetAttachedSurface(DDSCAPS* caps, IDirectDrawSurface** attached) {
  if (caps == nullptr || attached == nullptr) return DDERR_INVALIDPARAMS;
  if ((caps->dwCaps & DDSCAPS_BACKBUFFER) == 0 || impl().backBuffer == nullptr) return DDERR_NOTFOUND;
  *attached = impl().backBuffer;
  // The caller receives its own reference to the back buffer.
  impl().backBuffer->AddRef();
  return DD_OK;
}

HRESULT IDirectDrawSurface::GetPixelFormat(DDPIXELFORMAT* format) {
  if (format == nullptr || format->dwSize != DDPIXELFORMAT_SIZE) return DDERR_INVALIDPARAMS;
  DDSURFACEDESC desc;
  impl().describe(desc);
  *format = desc.ddpfPixelFormat;
  return DD_OK;
}

HRESULT IDirectDrawSurface::GetSurfaceDesc(DDSURFACEDESC* desc) {
  if (desc == nullptr || !sizeOk(desc->dwSize, DDSURFACEDESC_SIZE, sizeof(DDSURFACEDESC))) {
    return DDERR_INVALIDPARAMS;
  }
  impl().describe(*desc);
  return DD_OK;
}

HRESULT IDirectDrawSurface::Flip(IDirectDrawSurface*, DWORD) {
  SurfaceImpl& front = impl();
  if (front.backBuffer == nullptr) return DDERR_NOTFLIPPABLE;
  SurfaceImpl& back = front.backBuffer->impl();
  // Lost is checked before busy, so a pair that is both lost and locked reports DDERR_SURFACELOST.
  if (front.lost() || back.lost()) return DDERR_SURFACELOST;
  if (front.busy() || back.busy()) return DDERR_SURFACEBUSY;
  // Only the memory trades places: each surface keeps its own caps and key, and swapMemory settles
  // both surfaces first.
  front.swapMemory(back);
  // Republished so the host reads the memory just swapped into the front, and then presented at
  // once.
  front.publish(true);
  if (host::Host* current = host::currentOrNull()) current->presentNow();
  return DD_OK;
}

HRESULT IDirectDrawSurface::Unlock(void* memory) { return impl().unlock(memory); }

HRESULT IDirectDrawSurface::ReleaseDC(win32::HDC dc) { return impl().releaseDC(dc); }

HRESULT IDirectDrawSurface::SetColorKey(DWORD flags, DDCOLORKEY* key) {
  if (flags != DDCKEY_SRCBLT) return DDERR_UNSUPPORTED;
  // Waiting copies were packed for the old key.
  Drawing::settle(impl());
  impl().hasKey = key != nullptr;
  impl().key = key != nullptr ? *key : DDCOLORKEY{};
  return DD_OK;
}

HRESULT IDirectDrawSurface::IsLost() { return impl().lost() ? DDERR_SURFACELOST : DD_OK; }

HRESULT IDirectDrawSurface::Restore() { return impl().restore(); }

}  // namespace ddraw
