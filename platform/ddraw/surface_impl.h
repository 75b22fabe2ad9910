// The inside of a surface: its pixel memory, colour key, lock state and its
// place in a flipping chain.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/ddraw/ddraw.h"
#include "platform/ddraw/opaque_runs.h"
#include "platform/ddraw/pixel_plane.h"
#include "platform/host/host.h"

namespace ddraw {

class SurfaceImpl;

// What the surfaces of one DirectDraw object share.
struct Device {
  host::PixelLayout layout = host::PixelLayout::Rgb565;
  // Every live surface, linked through the surfaces themselves: each
  // creature has a body of its own, and joining the list costs no allocation.
  SurfaceImpl* firstSurface = nullptr;
  SurfaceImpl* primary = nullptr;
  DWORD cooperativeLevel = 0;
  // Without SetDisplayMode the primary has the game's usual size.
  int modeWidth = 640;
  int modeHeight = 480;
  void loseAll();
};

// alignas: what a keyed blit reads of its source shares one cache line.
class alignas(64) SurfaceImpl final : public IDirectDrawSurface {
  // What a keyed blit reads of its source comes first, on one cache line:
  // thousands of sprites drawn in turn each cost a wait for memory per line.
  int width_;
  int height_;
  bool lost_ = false;
  bool locked_ = false;

 public:
  bool hasKey = false;

 private:
  win32::HDC dc_ = nullptr;

 public:
  DDCOLORKEY key;

 private:
  OpaqueRuns runs_;

 public:
  SurfaceImpl(std::shared_ptr<Device> device, int width, int height, DWORD caps);
  ~SurfaceImpl();
  // Surfaces live side by side in a pool of their own: a frame reads the
  // first line of every creature's body surface, and between the pictures
  // each was a miss of the caches and of the page tables.
  static void* operator new(std::size_t size);
  static void operator delete(void* memory) noexcept;
  SurfaceImpl(const SurfaceImpl&) = delete;
  SurfaceImpl& operator=(const SurfaceImpl&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  int pitchBytes() const { return pitch_; }
  DWORD caps() const { return caps_; }
  host::PixelLayout layout() const { return device_->layout; }
  bool lost() const { return lost_; }
  bool busy() const { return locked_ || dc_ != nullptr; }
  bool isPrimary() const { return (caps_ & DDSCAPS_PRIMARYSURFACE) != 0; }

  ULONG references = 1;
  IDirectDrawSurface* backBuffer = nullptr;        // owned, on a flipping primary
  SurfaceImpl* frontOfChain = nullptr;             // on a back buffer

  // Lock and GetDC, their arguments checked here.
  HRESULT lock(DDSURFACEDESC* desc, const win32::RECT* part);
  HRESULT unlock(void* memory);
  HRESULT getDC(win32::HDC* dc);
  HRESULT releaseDC(win32::HDC dc);
  void lose();
  HRESULT restore();
  void describe(DDSURFACEDESC& desc) const;
  // Swaps the memory of two surfaces of the same size (a flip).
  void swapMemory(SurfaceImpl& other);
  // Tells the host about this surface as the screen (or about no screen).
  void publish(bool attached);
  // After a write: the primary's new contents are to be shown.
  void changed();
  SurfaceImpl* nextOnDevice() const { return nextOnDevice_; }

 private:
  // Only Drawing reaches the pixels and the packed runs (drawing.h).
  friend class Drawing;
  PixelPlane plane() { return {memory_.get(), pitch_ / 2, width_, height_}; }
  std::uint16_t* row(int y) { return plane().row(y); }
  void allocate(bool garbage);
  void joinDevice();
  void leaveDevice();
  std::shared_ptr<Device> device_;
  SurfaceImpl* previousOnDevice_ = nullptr;
  SurfaceImpl* nextOnDevice_ = nullptr;
  int pitch_;
  DWORD caps_;
  // Null while lost. Taken zeroed from calloc: a large block comes as fresh
  // pages the system has already cleared, where clearing it again cost as
  // much as loading the picture into it.
  struct FreeMemory {
    void operator()(std::uint16_t* pixels) const { std::free(pixels); }
  };
  std::unique_ptr<std::uint16_t[], FreeMemory> memory_;
};

inline SurfaceImpl& IDirectDrawSurface::impl() { return static_cast<SurfaceImpl&>(*this); }

}  // namespace ddraw
