/*
 * Implements SurfaceImpl. Surfaces come from a slot pool, sit in their device's doubly linked
 * list, and own calloc'd 16-bit pixels. Lock and GetDC take their pixels from Drawing::handOut,
 * and Unlock and ReleaseDC give them back. Losing, restoring, flipping and destroying a surface
 * first settle its waiting blits. A surface lost while busy keeps its memory until the hold ends,
 * and a primary tells the host about its memory through publish and changed.
 */
#include "platform/ddraw/surface_impl.h"

#include <algorithm>
#include <new>

#include "platform/crt/slot_pool.h"
#include "platform/ddraw/drawing.h"
#include "platform/gdi/surface_dc.h"

namespace ddraw {

namespace {
// Rows start on 8-byte boundaries, so callers must honour the pitch.
int pitchFor(int width) { return ((width * 2 + 7) / 8) * 8; }

// Never destroyed: surfaces released by static destructors still give back.
SlotPool& surfacePool() {
  static auto* pool = new SlotPool(sizeof(SurfaceImpl), alignof(SurfaceImpl));
  return *pool;
}
}  // namespace

// The requested size is ignored: each slot from surfacePool is sized and aligned for SurfaceImpl.
void* SurfaceImpl::operator new(std::size_t) { return surfacePool().take(); }

void SurfaceImpl::operator delete(void* memory) noexcept { surfacePool().giveBack(memory); }

void Device::loseAll() {
  // lose does not unlink a surface, so nextOnDevice stays valid while the loop walks the list.
  for (SurfaceImpl* surface = firstSurface; surface != nullptr; surface = surface->nextOnDevice()) surface->lose();
}

SurfaceImpl::SurfaceImpl(std::shared_ptr<Device> device, int width, int height, DWORD caps)
    : width_(width), height_(height), device_(std::move(device)), pitch_(pitchFor(width)), caps_(caps) {
  // Allocated before joining the device, so a failed allocation throws before the device's list
  // holds the surface.
  allocate(false);
  joinDevice();
}

SurfaceImpl::~SurfaceImpl() {
  Drawing::settle(*this);
  if (backBuffer != nullptr) {
    // Cleared before the delete, because Release never deletes a surface whose frontOfChain is
    // set.
    backBuffer->impl().frontOfChain = nullptr;
    delete &backBuffer->impl();
  }
  if (dc_ != nullptr) win32::deleteSurfaceDC(dc_);
  leaveDevice();
  if (device_->primary == this) {
    device_->primary = nullptr;
    // The host is told the screen is gone before the memory member is destroyed after this body.
    publish(false);
  }
}

void SurfaceImpl::joinDevice() {
  nextOnDevice_ = device_->firstSurface;
  if (nextOnDevice_ != nullptr) nextOnDevice_->previousOnDevice_ = this;
  device_->firstSurface = this;
}

void SurfaceImpl::leaveDevice() {
  if (previousOnDevice_ != nullptr) {
    previousOnDevice_->nextOnDevice_ = nextOnDevice_;
  } else {
    device_->firstSurface = nextOnDevice_;
  }
  if (nextOnDevice_ != nullptr) nextOnDevice_->previousOnDevice_ = previousOnDevice_;
}

void SurfaceImpl::allocate(bool garbage) {
  // Packed runs describe the old pixels, so they go before the memory is replaced.
  runs_.clear();
  // pitch_/2 pixels per row times height, two bytes each, zeroed; width 3 and height 2 give 4 × 2
  // pixels.
  memory_.reset(static_cast<std::uint16_t*>(std::calloc(static_cast<std::size_t>(pitch_ / 2) * height_, 2)));
  if (memory_ == nullptr) throw std::bad_alloc();
  if (!garbage) return;
  // Contents after a restore are undefined: magenta stripes make a missing
  // reload plain to see.
  const std::uint16_t magenta = device_->layout == host::PixelLayout::Rgb555 ? 0x7C1F : 0xF81F;
  for (int y = 0; y < height_; ++y) {
    std::uint16_t* line = row(y);
    // Diagonal stripes four pixels wide: (0,0) to (3,0) are magenta, (4,0) is zero, and (3,1) is
    // already zero.
    for (int x = 0; x < width_; ++x) line[x] = ((x + y) / 4) % 2 == 0 ? magenta : 0;
  }
}

HRESULT SurfaceImpl::lock(DDSURFACEDESC* desc, const win32::RECT* part) {
  if (desc == nullptr || (desc->dwSize != DDSURFACEDESC_SIZE && desc->dwSize != sizeof(DDSURFACEDESC))) {
    return DDERR_INVALIDPARAMS;
  }
  if (part != nullptr && (part->left < 0 || part->top < 0 || part->left >= part->right ||
                          part->top >= part->bottom || part->right > width_ || part->bottom > height_)) {
    return DDERR_INVALIDRECT;
  }
  if (lost_) return DDERR_SURFACELOST;
  if (busy()) return DDERR_SURFACEBUSY;
  describe(*desc);
  std::uint16_t* pixels = Drawing::handOut(*this);
  // Offset in pixels, pitch_/2 per row: with a pitch of 200 bytes, top 2 and left 5, the pointer
  // moves 205 pixels.
  if (part != nullptr) pixels += static_cast<std::ptrdiff_t>(part->top) * (pitch_ / 2) + part->left;
  desc->lpSurface = pixels;
  // describe resets the flags, so DDSD_LPSURFACE must be added after it.
  desc->dwFlags |= DDSD_LPSURFACE;
  locked_ = true;
  return DD_OK;
}

HRESULT SurfaceImpl::unlock(void*) {
  if (!locked_) return DDERR_NOTLOCKED;
  locked_ = false;
  if (lost_) {
    // Taken away while locked: the memory goes now.
    memory_.reset();
    return DD_OK;
  }
  Drawing::handedBack(*this);
  return DD_OK;
}

HRESULT SurfaceImpl::getDC(win32::HDC* dc) {
  if (dc == nullptr) return DDERR_INVALIDPARAMS;
  if (lost_) return DDERR_SURFACELOST;
  if (busy()) return DDERR_SURFACEBUSY;
  // The DC draws straight into the handed-out pixels, using the surface's byte pitch and the
  // device's layout.
  win32::PixelTarget target{Drawing::handOut(*this), width_, height_, pitch_, device_->layout};
  dc_ = win32::createSurfaceDC(target);
  if (dc_ == nullptr) return DDERR_GENERIC;
  *dc = dc_;
  return DD_OK;
}

HRESULT SurfaceImpl::releaseDC(win32::HDC dc) {
  if (dc_ == nullptr || dc != dc_) return DDERR_INVALIDPARAMS;
  win32::deleteSurfaceDC(dc_);
  dc_ = nullptr;
  if (lost_) {
    memory_.reset();
    return DD_OK;
  }
  Drawing::handedBack(*this);
  return DD_OK;
}

void SurfaceImpl::lose() {
  // Blits that read or write this surface are drawn while its memory still exists, even when it is
  // already lost.
  Drawing::settle(*this);
  if (lost_) return;
  lost_ = true;
  runs_.clear();
  // The host may still read the old pixels until it is told they are gone.
  if (device_->primary == this) publish(false);
  // A locked or DC-held surface keeps its memory; unlock or releaseDC frees it when the hold ends.
  if (!busy()) memory_.reset();
}

HRESULT SurfaceImpl::restore() {
  Drawing::settle(*this);
  if (frontOfChain != nullptr) return frontOfChain->restore();
  if (!lost_ || busy()) {
    if (!lost_) return DD_OK;
    return DDERR_SURFACEBUSY;
  }
  try {
    allocate(true);
    // The back buffer is reallocated only if it is lost and not busy; a busy one stays lost.
    if (backBuffer != nullptr && backBuffer->impl().lost_ && !backBuffer->impl().busy()) {
      backBuffer->impl().allocate(true);
      backBuffer->impl().lost_ = false;
    }
  } catch (const std::bad_alloc&) {
    return DDERR_OUTOFMEMORY;
  }
  lost_ = false;
  if (device_->primary == this) publish(true);
  return DD_OK;
}

void SurfaceImpl::describe(DDSURFACEDESC& desc) const {
  DWORD size = desc.dwSize;
  desc = DDSURFACEDESC{};
  desc.dwSize = size;
  desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PITCH | DDSD_PIXELFORMAT;
  desc.dwWidth = static_cast<DWORD>(width_);
  desc.dwHeight = static_cast<DWORD>(height_);
  desc.lPitch = pitch_;
  desc.ddsCaps.dwCaps = caps_;
  if (backBuffer != nullptr) desc.dwBackBufferCount = 1;
  desc.ddckCKSrcBlt = key;
  DDPIXELFORMAT& format = desc.ddpfPixelFormat;
  format.dwSize = DDPIXELFORMAT_SIZE;
  format.dwFlags = DDPF_RGB;
  format.dwRGBBitCount = 16;
  if (device_->layout == host::PixelLayout::Rgb555) {
    format.dwRBitMask = 0x7C00;
    format.dwGBitMask = 0x03E0;
  } else {
    format.dwRBitMask = 0xF800;
    format.dwGBitMask = 0x07E0;
  }
  format.dwBBitMask = 0x001F;
}

void SurfaceImpl::swapMemory(SurfaceImpl& other) {
  Drawing::settle(*this);
  Drawing::settle(other);
  memory_.swap(other.memory_);
  runs_.clear();
  other.runs_.clear();
}

void SurfaceImpl::publish(bool attached) {
  host::Host* current = host::currentOrNull();
  if (current == nullptr) return;
  host::ScreenSource source;
  // A detached, lost or memoryless surface publishes an empty source, telling the host there is
  // nothing to show.
  if (attached && !lost_ && memory_ != nullptr) {
    source.pixels = memory_.get();
    source.width = width_;
    source.height = height_;
    source.pitchBytes = pitch_;
    source.layout = device_->layout;
    source.finishDrawing = &Drawing::finishScreen;
  }
  current->setScreen(source);
}

void SurfaceImpl::changed() {
  runs_.clear();
  if (device_->primary != this) return;
  if (host::Host* current = host::currentOrNull()) current->screenChanged();
}

}  // namespace ddraw
