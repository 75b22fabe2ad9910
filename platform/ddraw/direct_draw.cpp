/*
 * Implements the DirectDraw object. Creation gives each object its own Device, records the host's
 * preferred layout and installs a host loss handler that reaches the Device only through a weak
 * pointer. A cooperative level must be set before any surface is made, and a display mode needs
 * exclusive mode. The primary takes the mode's size and, when flipping, gets one back buffer
 * linked both ways; offscreen surfaces are bounded in side and in bytes.
 */
#include <new>

#include "platform/ddraw/entry_points.h"
#include "platform/ddraw/surface_impl.h"

namespace ddraw {

namespace {

constexpr int kMaxSide = 16384;
// At two bytes per pixel, 16384 by 8192 is exactly 268435456 bytes and still passes. A full 16384
// by 16384 surface needs twice that and is refused.
constexpr std::int64_t kMaxSurfaceBytes = 256LL * 1024 * 1024;

// The device whose surfaces the host's loss handler takes away.
Device* lossTarget = nullptr;

}  // namespace

IDirectDraw::IDirectDraw() : device_(std::make_shared<Device>()) {}

IDirectDraw::~IDirectDraw() {
  // Only the object that last installed the handler clears it, so destroying an older object
  // leaves a newer one's handler in place.
  if (lossTarget == device_.get()) {
    lossTarget = nullptr;
    // The host may already be gone by now, so it is looked up rather than assumed.
    if (host::Host* current = host::currentOrNull()) current->setSurfaceLossHandler(nullptr);
  }
}

HRESULT createDirectDraw(IDirectDraw** object) {
  if (object == nullptr) return DDERR_INVALIDPARAMS;
  *object = nullptr;
  host::Host* current = host::currentOrNull();
  if (current == nullptr) return DDERR_GENERIC;
  // Allocation failure yields a null pointer here instead of an exception, which becomes
  // DDERR_OUTOFMEMORY.
  auto* created = new (std::nothrow) IDirectDraw;
  if (created == nullptr) return DDERR_OUTOFMEMORY;
  created->device_->layout = current->preferredLayout();
  // The host holds the handler and may outlive the object. The weak pointer keeps it from holding
  // the Device alive and skips loseAll once the Device is freed.
  std::weak_ptr<Device> weak = created->device_;
  // The most recently created object wins: its handler replaces any earlier one.
  lossTarget = created->device_.get();
  current->setSurfaceLossHandler([weak] {
    if (auto device = weak.lock()) device->loseAll();
  });
  *object = created;
  return DD_OK;
}

ULONG IDirectDraw::AddRef() { return ++references_; }

ULONG IDirectDraw::Release() {
  if (references_ == 0) return 0;
  ULONG left = --references_;
  // The object is gone after this, and only the saved count is returned.
  if (left == 0) delete this;
  return left;
}

HRESULT IDirectDraw::setCooperativeLevel(win32::HWND window, DWORD flags) {
  const bool exclusive = (flags & DDSCL_EXCLUSIVE) != 0;
  const bool fullscreen = (flags & DDSCL_FULLSCREEN) != 0;
  const bool normal = (flags & DDSCL_NORMAL) != 0;
  // For example, 0x8 (NORMAL) and 0x11 (EXCLUSIVE with FULLSCREEN) pass, while 0x10 (EXCLUSIVE
  // alone) and 0x18 (EXCLUSIVE with NORMAL) fail.
  if (exclusive != fullscreen || exclusive == normal) return DDERR_INVALIDPARAMS;
  if (exclusive && window == nullptr) return DDERR_INVALIDPARAMS;
  // Accepted flags always contain NORMAL or EXCLUSIVE, so a nonzero value marks the level as set
  // for createSurface.
  device_->cooperativeLevel = flags;
  return DD_OK;
}

HRESULT IDirectDraw::setDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel) {
  if ((device_->cooperativeLevel & DDSCL_EXCLUSIVE) == 0) return DDERR_NOEXCLUSIVEMODE;
  // Only 16-bit modes from 1 to 4096 on each side are accepted. The new size applies to primaries
  // created afterwards.
  if (bitsPerPixel != 16 || width == 0 || height == 0 || width > 4096 || height > 4096) return DDERR_INVALIDMODE;
  device_->modeWidth = static_cast<int>(width);
  device_->modeHeight = static_cast<int>(height);
  return DD_OK;
}

HRESULT IDirectDraw::createSurface(DDSURFACEDESC* desc, IDirectDrawSurface** surface) {
  if (desc == nullptr || surface == nullptr ||
      (desc->dwSize != DDSURFACEDESC_SIZE && desc->dwSize != sizeof(DDSURFACEDESC))) {
    return DDERR_INVALIDPARAMS;
  }
  *surface = nullptr;
  // The cooperative level is still zero until setCooperativeLevel succeeds.
  if (device_->cooperativeLevel == 0) return DDERR_NOCOOPERATIVELEVELSET;
  const DWORD caps = (desc->dwFlags & DDSD_CAPS) ? desc->ddsCaps.dwCaps : 0;
  // SurfaceImpl construction may throw bad_alloc, which the outer catch turns into
  // DDERR_OUTOFMEMORY.
  try {
    if (caps & DDSCAPS_PRIMARYSURFACE) {
      if (device_->primary != nullptr) return DDERR_PRIMARYSURFACEALREADYEXISTS;
      // The primary's size comes from the display mode, so a size given by the caller is an error.
      if (desc->dwFlags & (DDSD_WIDTH | DDSD_HEIGHT)) return DDERR_INVALIDPARAMS;
      const bool flipping = (caps & DDSCAPS_FLIP) != 0;
      if (flipping) {
        if ((device_->cooperativeLevel & DDSCL_EXCLUSIVE) == 0) return DDERR_NOEXCLUSIVEMODE;
        if ((caps & DDSCAPS_COMPLEX) == 0 || (desc->dwFlags & DDSD_BACKBUFFERCOUNT) == 0 ||
            desc->dwBackBufferCount != 1) {
          return DDERR_INVALIDPARAMS;
        }
      }
      const int width = device_->modeWidth;
      const int height = device_->modeHeight;
      DWORD frontCaps = caps | DDSCAPS_VIDEOMEMORY | (flipping ? DDSCAPS_FRONTBUFFER : 0);
      auto* front = new SurfaceImpl(device_, width, height, frontCaps);
      if (flipping) {
        DWORD backCaps = DDSCAPS_BACKBUFFER | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_VIDEOMEMORY;
        // The outer catch would not know about front, so front is deleted here before reporting
        // the failure.
        try {
          front->backBuffer = new SurfaceImpl(device_, width, height, backCaps);
        } catch (const std::bad_alloc&) {
          delete front;
          return DDERR_OUTOFMEMORY;
        }
        // The back buffer points back at its front, completing the two-way link.
        front->backBuffer->impl().frontOfChain = front;
      }
      device_->primary = front;
      front->publish(true);
      *surface = front;
      return DD_OK;
    }
    if ((desc->dwFlags & (DDSD_WIDTH | DDSD_HEIGHT)) != (DDSD_WIDTH | DDSD_HEIGHT)) return DDERR_INVALIDPARAMS;
    if (caps & (DDSCAPS_FLIP | DDSCAPS_BACKBUFFER | DDSCAPS_COMPLEX)) return DDERR_INVALIDCAPS;
    // Widened to 64 bits so that the byte product below cannot overflow.
    const std::int64_t width = desc->dwWidth;
    const std::int64_t height = desc->dwHeight;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return DDERR_INVALIDPARAMS;
    if (width * height * 2 > kMaxSurfaceBytes) return DDERR_OUTOFMEMORY;
    // If both placements are requested, system memory is chosen; with neither, video memory is.
    DWORD placement = (caps & DDSCAPS_SYSTEMMEMORY) ? DDSCAPS_SYSTEMMEMORY : DDSCAPS_VIDEOMEMORY;
    DWORD surfaceCaps = (caps & ~(DDSCAPS_SYSTEMMEMORY | DDSCAPS_VIDEOMEMORY)) | DDSCAPS_OFFSCREENPLAIN | placement;
    *surface = new SurfaceImpl(device_, static_cast<int>(width), static_cast<int>(height), surfaceCaps);
    return DD_OK;
  } catch (const std::bad_alloc&) {
    return DDERR_OUTOFMEMORY;
  }
}

HRESULT IDirectDraw::WaitForVerticalBlank(DWORD, void*) {
  // No beam to wait for: the host shows frames when they are presented.
  return DD_OK;
}

}  // namespace ddraw
