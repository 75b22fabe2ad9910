#include "platform/ddraw/drawing.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "platform/ddraw/deferred_blits.h"
#include "platform/ddraw/run_copy.h"
#include "platform/ddraw/surface_impl.h"

namespace ddraw {

namespace {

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
void copyScanning(const PixelPlane& to, const PixelPlane& from, const win32::RECT& rect, int destX, int destY,
                  bool keyed, DWORD low, DWORD high) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  const bool singleKey = low == high && low <= 0xFFFF;
  // Overlapping copies within one surface read from a snapshot.
  std::vector<std::uint16_t> snapshot;
  const std::uint16_t* base = from.row(rect.top) + rect.left;
  std::ptrdiff_t sourceStep = from.pitch;
  if (from.pixels == to.pixels) {
    snapshot.resize(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
      std::memcpy(&snapshot[static_cast<std::size_t>(row) * width], base + row * sourceStep, width * 2);
    }
    base = snapshot.data();
    sourceStep = width;
  }
  if (!keyed) {
    if (destX == 0 && width == to.width && width == from.width && from.pitch == to.pitch && sourceStep == from.pitch) {
      std::memcpy(to.row(destY), base, static_cast<std::size_t>(to.pitch) * 2 * height);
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

void copyAtOnce(const PixelPlane& to, const PixelPlane& from, const OpaqueRuns* runs, const win32::RECT& rect,
                int destX, int destY, bool keyed, DWORD low, DWORD high) {
  const int rows = rect.bottom - rect.top;
  if (runs != nullptr) {
    copyOpaqueRuns(to.row(destY) + destX, to.pitch, *runs, from.width, from.height, rect.top, rows, rect.left,
                   rect.right);
  } else {
    copyScanning(to, from, rect, destX, destY, keyed, low, high);
  }
}

// The blit as it waits: keyed from the packed runs, or opaque from the pixels.
DeferredCopy waitingCopy(const PixelPlane& from, const OpaqueRuns* runs, const win32::RECT& rect, int destX,
                         int destY) {
  DeferredCopy copy;
  copy.runs = runs;
  copy.pixels = from.row(rect.top) + rect.left;
  copy.pixelStep = from.pitch;
  copy.sourceWidth = from.width;
  copy.sourceHeight = from.height;
  copy.firstRow = rect.top;
  copy.rows = rect.bottom - rect.top;
  copy.left = rect.left;
  copy.right = rect.right;
  copy.x = destX;
  copy.y = destY;
  return copy;
}

}  // namespace

void Drawing::blitFast(SurfaceImpl& to, int x, int y, SurfaceImpl& from, const win32::RECT& part, bool keyed) {
  // Copies wait for one target at a time; this blit reads its source whole
  // as the blits before it left it.
  const SurfaceImpl* waiting = waitingTarget();
  if (waiting != nullptr && (waiting != &to || waiting == &from)) flushDeferredBlits();
  const DWORD low = from.key.dwColorSpaceLowValue;
  const DWORD high = std::max(from.key.dwColorSpaceHighValue, low);
  const bool singleKey = low == high && low <= 0xFFFF;
  // The packed runs are a copy of the source, so even a blit within one
  // surface may read them while writing.
  const OpaqueRuns* runs = keyed && singleKey ? packedRuns(from, static_cast<std::uint16_t>(low)) : nullptr;
  // Sprites and backgrounds wait to be drawn front to back; the host has the
  // screen's drawn before it shows it. A copy within one surface reads what
  // it writes, so it cannot wait.
  const bool canWait = (runs != nullptr || !keyed) && &from != &to;
  const PixelPlane target = to.plane();
  const PixelPlane source = from.plane();
  if (!canWait || !deferBlit(to, target, waitingCopy(source, runs, part, x, y))) {
    flushDeferredBlits();
    copyAtOnce(target, source, runs, part, x, y, keyed, low, high);
  }
  to.changed();
}

void Drawing::colourFill(SurfaceImpl& to, const win32::RECT& rect, std::uint16_t colour) {
  flushDeferredBlits();
  const PixelPlane target = to.plane();
  for (int row = rect.top; row < rect.bottom; ++row) {
    std::fill_n(target.row(row) + rect.left, rect.right - rect.left, colour);
  }
  to.changed();
}

std::uint16_t* Drawing::handOut(SurfaceImpl& surface) {
  flushDeferredBlits();
  surface.runs_.clear();
  return surface.plane().pixels;
}

void Drawing::handedBack(SurfaceImpl& surface) { surface.changed(); }

void Drawing::settle(SurfaceImpl&) { flushDeferredBlits(); }

void Drawing::finishScreen() { flushDeferredBlits(); }

const OpaqueRuns* Drawing::packedRuns(SurfaceImpl& surface, std::uint16_t key) {
  OpaqueRuns& runs = surface.runs_;
  if (!runs.builtFor(key)) {
    try {
      const PixelPlane pixels = surface.plane();
      runs.build(pixels.pixels, pixels.width, pixels.height, static_cast<int>(pixels.pitch), key);
    } catch (const std::bad_alloc&) {
      runs.clear();
      return nullptr;
    }
  }
  return runs.packed() ? &runs : nullptr;
}

}  // namespace ddraw
