/*
 * Recolours 16-bit surfaces pixel by pixel from grey artwork, using the channel shifts and widths
 * held in the display context. Each function locks every surface it touches through Locked, which
 * unlocks on every return path. It walks only the rows and columns that all those surfaces share.
 * tintSurface shades one colour by the source's grey level, while maskMixSurface blends the
 * destination toward a colour by a per-pixel mask. Both restore a lost primary first.
 */
#include "display/recolour.h"

#include <algorithm>
#include <cstdint>

#include "display/display.h"
#include "display/display_context.h"

using namespace ddraw;

namespace {

constexpr DWORD kLockFlags = DDLOCK_WAIT | DDLOCK_NOSYSLOCK;

struct Channel {
  DWORD mask;
  DWORD shift;
  DWORD bits;
  // Widens a channel to 8 bits. For example, a 5-bit value of 31 reads as 248, so full intensity
  // never reaches 255. This needs bits of at most 8, which isUsablePixelFormat requires.
  int read(std::uint16_t pixel) const { return static_cast<int>(((pixel & mask) >> shift) << (8 - bits)); }
  // Drops the low bits again, so a read followed by a write gives back the same field.
  std::uint16_t write(int value) const {
    return static_cast<std::uint16_t>((static_cast<DWORD>(value) >> (8 - bits)) << shift);
  }
};

struct Channels {
  Channel red, green, blue;
  std::uint16_t pack(int r, int g, int b) const { return red.write(r) | green.write(g) | blue.write(b); }
};

Channels channelsOf(const DisplayContext& context) {
  return Channels{{context.pixelFormat.dwRBitMask, context.redShift, context.redBits},
                  {context.pixelFormat.dwGBitMask, context.greenShift, context.greenBits},
                  {context.pixelFormat.dwBBitMask, context.blueShift, context.blueBits}};
}

// One locked surface, unlocked when it goes out of scope.
class Locked {
 public:
  Locked(IDirectDrawSurface* surface, DDSURFACEDESC& desc) : surface_(surface), desc_(desc) {
    // dwSize must be set before Lock.
    desc_.dwSize = DDSURFACEDESC_SIZE;
    ok_ = surface_ != nullptr && surface_->Lock(nullptr, &desc_, kLockFlags, nullptr) == DD_OK;
  }
  ~Locked() { unlock(); }
  void unlock() {
    if (ok_) surface_->Unlock(desc_.lpSurface);
    ok_ = false;
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

  bool ok() const { return ok_; }
  int width() const { return static_cast<int>(desc_.dwWidth); }
  int height() const { return static_cast<int>(desc_.dwHeight); }
  // Rows step by the pitch in bytes, which can be more than twice the width.
  std::uint16_t* row(int y) const {
    return reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(desc_.lpSurface) +
                                            static_cast<std::ptrdiff_t>(y) * desc_.lPitch);
  }

 private:
  IDirectDrawSurface* surface_;
  // Held by reference, so the caller's descriptor receives the lock's pointer and pitch. For the
  // destination, that descriptor is the context's scratchDesc.
  DDSURFACEDESC& desc_;
  bool ok_ = false;
};

}  // namespace

void tintSurface(IDirectDrawSurface* source, IDirectDrawSurface* destination, int red, int green, int blue) {
  DisplayContext& context = display();
  restoreLost();
  const Channels channels = channelsOf(context);
  Locked to(destination, context.scratchDesc);
  DDSURFACEDESC sourceDesc;
  Locked from(source, sourceDesc);
  // A surface that cannot be locked (lost or busy) leaves the image as it was.
  if (!to.ok() || !from.ok()) return;
  // Only the overlap is drawn, so surfaces of different sizes are never read or written past their
  // edges.
  const int width = std::min(to.width(), from.width());
  const int height = std::min(to.height(), from.height());
  for (int y = 0; y < height; ++y) {
    const std::uint16_t* in = from.row(y);
    std::uint16_t* out = to.row(y);
    for (int x = 0; x < width; ++x) {
      // The source is grey, so its green channel alone gives the shade. For example, s=128 with
      // red=200 gives 200*128/255=100.
      const int s = channels.green.read(in[x]);
      out[x] = channels.pack(red * s / 255, green * s / 255, blue * s / 255);
    }
  }
  // Unlocking clears ok_, so the destructors do not unlock a second time.
  to.unlock();
  from.unlock();
}

void maskMixSurface(IDirectDrawSurface* mask, IDirectDrawSurface* destination, IDirectDrawSurface* base, int red,
                    int green, int blue) {
  DisplayContext& context = display();
  restoreLost();
  const Channels channels = channelsOf(context);
  Locked to(destination, context.scratchDesc);
  DDSURFACEDESC maskDesc;
  Locked pattern(mask, maskDesc);
  DDSURFACEDESC baseDesc;
  Locked under(base, baseDesc);
  if (!to.ok() || !pattern.ok() || !under.ok()) return;
  const int width = std::min({to.width(), pattern.width(), under.width()});
  const int height = std::min({to.height(), pattern.height(), under.height()});
  // A mask of 255 keeps the destination, and 0 gives colour k shaded by s. For example, m=128,
  // d=0, k=200, s=255 gives 127*200*255/65025=99.
  auto mix = [](int m, int d, int k, int s) { return m * d / 255 + (255 - m) * k * s / (255 * 255); };
  for (int y = 0; y < height; ++y) {
    const std::uint16_t* maskRow = pattern.row(y);
    const std::uint16_t* baseRow = under.row(y);
    std::uint16_t* out = to.row(y);
    for (int x = 0; x < width; ++x) {
      const std::uint16_t m = maskRow[x];
      // The destination is read before it is overwritten, so the mix starts from its current
      // content.
      const std::uint16_t d = out[x];
      const int s = channels.green.read(baseRow[x]);
      out[x] = channels.pack(mix(channels.red.read(m), channels.red.read(d), red, s),
                             mix(channels.green.read(m), channels.green.read(d), green, s),
                             mix(channels.blue.read(m), channels.blue.read(d), blue, s));
    }
  }
  to.unlock();
  pattern.unlock();
  under.unlock();
}
