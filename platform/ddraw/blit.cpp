#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/ddraw/deferred_blits.h"
#include "platform/ddraw/run_copy.h"
#include "platform/ddraw/surface_impl.h"

namespace ddraw {

namespace {

bool rectInside(const win32::RECT& rect, int width, int height) {
  return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right && rect.top < rect.bottom &&
         rect.right <= width && rect.bottom <= height;
}

// Eight pixels at a time where the compiler offers vectors.
using Pixels8 = std::uint16_t __attribute__((vector_size(16)));

void copyRowKeyed(std::uint16_t* out, const std::uint16_t* in, int count, std::uint16_t key) {
  int x = 0;
  const Pixels8 keys = {key, key, key, key, key, key, key, key};
  for (; x + 8 <= count; x += 8) {
    Pixels8 source;
    Pixels8 target;
    std::memcpy(&source, in + x, sizeof source);
    std::memcpy(&target, out + x, sizeof target);
    Pixels8 keep = (Pixels8)(source == keys);  // all ones where the key matches
    target = (target & keep) | (source & ~keep);
    std::memcpy(out + x, &target, sizeof target);
  }
  for (; x < count; ++x) {
    if (in[x] != key) out[x] = in[x];
  }
}

void copyRowKeyRange(std::uint16_t* out, const std::uint16_t* in, int count, DWORD low, DWORD high) {
  for (int x = 0; x < count; ++x) {
    if (in[x] < low || in[x] > high) out[x] = in[x];
  }
}

// Reads every pixel of the source rectangle; for opaque blits, key ranges
// and sources without packed runs.
void copyScanning(SurfaceImpl& to, SurfaceImpl& from, const win32::RECT& rect, int destX, int destY, bool keyed,
                  DWORD low, DWORD high) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  const bool singleKey = low == high && low <= 0xFFFF;
  // Overlapping copies within one surface read from a snapshot.
  std::vector<std::uint16_t> snapshot;
  const std::uint16_t* base = from.row(rect.top) + rect.left;
  std::ptrdiff_t sourceStep = from.pitchBytes() / 2;
  if (&from == &to) {
    snapshot.resize(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
      std::memcpy(&snapshot[static_cast<std::size_t>(row) * width], base + row * sourceStep, width * 2);
    }
    base = snapshot.data();
    sourceStep = width;
  }
  if (!keyed) {
    if (destX == 0 && width == to.width() && width == from.width() && from.pitchBytes() == to.pitchBytes() &&
        sourceStep * 2 == from.pitchBytes()) {
      std::memcpy(to.row(destY), base, static_cast<std::size_t>(to.pitchBytes()) * height);
    } else {
      for (int row = 0; row < height; ++row) {
        std::memcpy(to.row(destY + row) + destX, base + row * sourceStep, static_cast<std::size_t>(width) * 2);
      }
    }
  } else {
    for (int row = 0; row < height; ++row) {
      std::uint16_t* out = to.row(destY + row) + destX;
      const std::uint16_t* in = base + row * sourceStep;
      if (singleKey) {
        copyRowKeyed(out, in, width, static_cast<std::uint16_t>(low));
      } else {
        copyRowKeyRange(out, in, width, low, high);
      }
    }
  }
}

void copyAtOnce(SurfaceImpl& to, SurfaceImpl& from, const OpaqueRuns* runs, const win32::RECT& rect, int destX,
                int destY, bool keyed, DWORD low, DWORD high) {
  const int rows = rect.bottom - rect.top;
  if (runs != nullptr) {
    copyOpaqueRuns(to.row(destY) + destX, to.pitchBytes() / 2, *runs, from.width(), from.height(), rect.top, rows,
                   rect.left, rect.right);
  } else {
    copyScanning(to, from, rect, destX, destY, keyed, low, high);
  }
}

// The blit as it waits: keyed from the packed runs, or opaque from the pixels.
DeferredCopy waitingCopy(SurfaceImpl& from, const OpaqueRuns* runs, const win32::RECT& rect, int destX, int destY) {
  DeferredCopy copy;
  copy.runs = runs;
  copy.pixels = from.row(rect.top) + rect.left;
  copy.pixelStep = from.pitchBytes() / 2;
  copy.sourceWidth = from.width();
  copy.sourceHeight = from.height();
  copy.firstRow = rect.top;
  copy.rows = rect.bottom - rect.top;
  copy.left = rect.left;
  copy.right = rect.right;
  copy.x = destX;
  copy.y = destY;
  return copy;
}

}  // namespace

HRESULT IDirectDrawSurface::BltFast(DWORD x, DWORD y, IDirectDrawSurface* source, win32::RECT* sourceRect,
                                    DWORD flags) {
  if (source == nullptr) return DDERR_INVALIDPARAMS;
  SurfaceImpl& to = impl();
  SurfaceImpl& from = source->impl();
  if (to.lost() || from.lost()) return DDERR_SURFACELOST;
  if (to.busy() || from.busy()) return DDERR_SURFACEBUSY;
  win32::RECT rect{0, 0, from.width(), from.height()};
  if (sourceRect != nullptr) rect = *sourceRect;
  if (!rectInside(rect, from.width(), from.height())) return DDERR_INVALIDRECT;
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (x > static_cast<DWORD>(to.width()) || y > static_cast<DWORD>(to.height()) ||
      static_cast<std::int64_t>(x) + width > to.width() || static_cast<std::int64_t>(y) + height > to.height()) {
    return DDERR_INVALIDRECT;
  }
  if (flags & DDBLTFAST_DESTCOLORKEY) return DDERR_UNSUPPORTED;
  const bool keyed = (flags & DDBLTFAST_SRCCOLORKEY) != 0;
  if (keyed && !from.hasKey) return DDERR_NOCOLORKEY;

  const int destX = static_cast<int>(x);
  const int destY = static_cast<int>(y);
  // Only the copy of the whole back buffer is a present; a full-size blit of
  // anything else onto a windowed primary just starts a frame.
  const bool wholeFrameFromBack = to.isPrimary() && to.backBuffer != nullptr && &from == &to.backBuffer->impl() &&
                                  destX == 0 && destY == 0 && width == to.width() && height == to.height();

  // Copies wait for one target at a time; this blit reads its source whole
  // as the copies before it left it.
  flushDeferredBlitsFor(to, from);
  const DWORD low = from.key.dwColorSpaceLowValue;
  const DWORD high = std::max(from.key.dwColorSpaceHighValue, low);
  const bool singleKey = low == high && low <= 0xFFFF;
  // The packed runs are a copy of the source, so even a blit within one
  // surface may read them while writing.
  const OpaqueRuns* runs = keyed && singleKey ? from.opaqueRuns(static_cast<std::uint16_t>(low)) : nullptr;
  // Sprites and backgrounds wait to be drawn front to back; the host has the
  // screen's drawn before it shows it. A copy within one surface reads what
  // it writes, so it cannot wait.
  const bool canWait = (runs != nullptr || !keyed) && &from != &to;
  if (!canWait || !deferBlit(to, waitingCopy(from, runs, rect, destX, destY))) {
    flushDeferredBlits();
    copyAtOnce(to, from, runs, rect, destX, destY, keyed, low, high);
  }

  to.changed();
  if (wholeFrameFromBack) {
    if (host::Host* current = host::currentOrNull()) current->presentNow();
  }
  return DD_OK;
}

HRESULT IDirectDrawSurface::Blt(win32::RECT* destRect, IDirectDrawSurface*, win32::RECT*, DWORD flags,
                                DDBLTFX* fx) {
  if ((flags & DDBLT_COLORFILL) == 0) return DDERR_UNSUPPORTED;
  if (fx == nullptr || (fx->dwSize != DDBLTFX_SIZE && fx->dwSize != sizeof(DDBLTFX))) return DDERR_INVALIDPARAMS;
  SurfaceImpl& to = impl();
  if (to.lost()) return DDERR_SURFACELOST;
  if (to.busy()) return DDERR_SURFACEBUSY;
  win32::RECT rect{0, 0, to.width(), to.height()};
  if (destRect != nullptr) rect = *destRect;
  if (!rectInside(rect, to.width(), to.height())) return DDERR_INVALIDRECT;
  flushDeferredBlits();
  const auto colour = static_cast<std::uint16_t>(fx->dwFillColor);
  for (int row = rect.top; row < rect.bottom; ++row) {
    std::fill_n(to.row(row) + rect.left, rect.right - rect.left, colour);
  }
  to.changed();
  return DD_OK;
}

}  // namespace ddraw
