// Off-screen surfaces of the software DirectDraw and their 16-bit pixels,
// for tests and benchmarks.
#pragma once

#include <cstdint>

#include "platform/ddraw/ddraw.h"

namespace testing_support {

// What CreateSurface needs for a plain off-screen surface of w x h.
inline ddraw::DDSURFACEDESC offscreenSurfaceDesc(int width, int height) {
  ddraw::DDSURFACEDESC desc;
  desc.dwSize = ddraw::DDSURFACEDESC_SIZE;
  desc.dwFlags = ddraw::DDSD_CAPS | ddraw::DDSD_WIDTH | ddraw::DDSD_HEIGHT;
  desc.dwWidth = static_cast<ddraw::DWORD>(width);
  desc.dwHeight = static_cast<ddraw::DWORD>(height);
  desc.ddsCaps.dwCaps = ddraw::DDSCAPS_OFFSCREENPLAIN;
  return desc;
}

// A surface's pixels, locked for the object's life.
class LockedPixels {
 public:
  explicit LockedPixels(ddraw::IDirectDrawSurface* surface) : surface_(surface) {
    desc_.dwSize = ddraw::DDSURFACEDESC_SIZE;
    locked_ = surface_ != nullptr && surface_->Lock(nullptr, &desc_, ddraw::DDLOCK_WAIT, nullptr) == ddraw::DD_OK;
  }
  ~LockedPixels() {
    if (locked_) surface_->Unlock(desc_.lpSurface);
  }
  LockedPixels(const LockedPixels&) = delete;
  LockedPixels& operator=(const LockedPixels&) = delete;

  bool ok() const { return locked_; }
  int width() const { return static_cast<int>(desc_.dwWidth); }
  int height() const { return static_cast<int>(desc_.dwHeight); }
  std::uint16_t* row(int y) {
    return reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(desc_.lpSurface) + y * desc_.lPitch);
  }
  std::uint16_t& at(int x, int y) { return row(y)[x]; }

 private:
  ddraw::IDirectDrawSurface* surface_;
  ddraw::DDSURFACEDESC desc_;
  bool locked_ = false;
};

}  // namespace testing_support
