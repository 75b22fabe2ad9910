// Our BltFast against SDL2's blitter and memcpy on the same RGB565 pixels:
// a keyed 64 x 56 sprite and an opaque 640 x 480 frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/ddraw/ddraw.h"
#include "tests/doubles/drawing_order.h"
#include "tests/support/fake_host.h"
#include "tests/support/surfaces.h"

namespace {

using namespace ddraw;

// Each sprite pixel is two RGB565 bytes, which is why every byte count below multiplies by 2; the
// sprite is 64 × 56 = 3584 pixels and the frame 640 × 480 = 307200.
constexpr int kSpriteW = 64;
constexpr int kSpriteH = 56;
constexpr int kFrameW = 640;
constexpr int kFrameH = 480;

// A sprite with about a third of its pixels black (transparent).
std::uint16_t spritePixel(int x, int y) {
  // Two of the seven residues of (3x + 5y) mod 7 give 0, the key colour, so about 2/7 of the
  // pixels are transparent. The rest set bit 15, and x * 64 + y is at most 4087, so they are never
  // 0. For example, (0,0) gives 0 and (1,0) gives 0x8040.
  return ((x * 3 + y * 5) % 7 < 2) ? 0 : static_cast<std::uint16_t>(0x8000 | (x * 64 + y));
}

// The fake host is declared first so that it exists before DirectDrawCreate runs in the
// constructor body.
struct OurSurfaces {
  testing_support::FakeHostScope host;
  IDirectDraw* dd = nullptr;
  IDirectDrawSurface* sprite = nullptr;
  IDirectDrawSurface* frame = nullptr;
  IDirectDrawSurface* target = nullptr;

  OurSurfaces() {
    // Copied as made, not queued: a blit repeated at one place would hide
    // the ones before it.
    allowDeferredBlits(false);
    DirectDrawCreate(nullptr, &dd, nullptr);
    dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL);
    sprite = create(kSpriteW, kSpriteH);
    frame = create(kFrameW, kFrameH);
    target = create(kFrameW, kFrameH);
    DDCOLORKEY key;
    sprite->SetColorKey(DDCKEY_SRCBLT, &key);
    testing_support::LockedPixels pixels(sprite);
    for (int y = 0; y < kSpriteH; ++y) {
      for (int x = 0; x < kSpriteW; ++x) pixels.at(x, y) = spritePixel(x, y);
    }
  }
  // The surfaces are released before the DirectDraw object that made them.
  ~OurSurfaces() {
    sprite->Release();
    frame->Release();
    target->Release();
    dd->Release();
  }
  IDirectDrawSurface* create(int w, int h) {
    DDSURFACEDESC desc = testing_support::offscreenSurfaceDesc(w, h);
    IDirectDrawSurface* surface = nullptr;
    dd->CreateSurface(&desc, &surface, nullptr);
    return surface;
  }
};

// The surfaces are made by the member initialisers before the body fills the sprite. The colour
// key is set later, by the benchmark that needs it.
struct SdlSurfaces {
  SDL_Surface* sprite = SDL_CreateRGBSurfaceWithFormat(0, kSpriteW, kSpriteH, 16, SDL_PIXELFORMAT_RGB565);
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kFrameW, kFrameH, 16, SDL_PIXELFORMAT_RGB565);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kFrameW, kFrameH, 16, SDL_PIXELFORMAT_RGB565);
  SdlSurfaces() {
    for (int y = 0; y < kSpriteH; ++y) {
      // The pitch is counted in bytes, so each row start is found through a byte pointer before it
      // is viewed as 16-bit pixels.
      auto* row = reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(sprite->pixels) + y * sprite->pitch);
      for (int x = 0; x < kSpriteW; ++x) row[x] = spritePixel(x, y);
    }
  }
  ~SdlSurfaces() {
    SDL_FreeSurface(sprite);
    SDL_FreeSurface(frame);
    SDL_FreeSurface(target);
  }
};

void OursKeyedSprite(benchmark::State& state) {
  OurSurfaces s;
  for (auto _ : state) {
    // At (100,100) the whole sprite fits inside the 640 × 480 target, since 164 ≤ 640 and 156 ≤
    // 480, so no clipping enters the timing.
    s.target->BltFast(100, 100, s.sprite, nullptr, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT);
    benchmark::ClobberMemory();
  }
  // Each blit counts 64 × 56 × 2 = 7168 source bytes, keyed pixels included.
  state.SetBytesProcessed(state.iterations() * kSpriteW * kSpriteH * 2);
}

void SdlKeyedSprite(benchmark::State& state) {
  SdlSurfaces s;
  // Key 0 makes the sprite's black pixels transparent, as our surfaces do.
  SDL_SetColorKey(s.sprite, SDL_TRUE, 0);
  SDL_Rect at{100, 100, kSpriteW, kSpriteH};
  for (auto _ : state) {
    // A fresh copy each pass, because SDL_BlitSurface writes the clipped rectangle back into dest.
    SDL_Rect dest = at;
    SDL_BlitSurface(s.sprite, nullptr, s.target, &dest);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kSpriteW * kSpriteH * 2);
}

void OursOpaqueFrame(benchmark::State& state) {
  OurSurfaces s;
  for (auto _ : state) {
    s.target->BltFast(0, 0, s.frame, nullptr, DDBLTFAST_WAIT);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFrameW * kFrameH * 2);
}

void SdlOpaqueFrame(benchmark::State& state) {
  SdlSurfaces s;
  for (auto _ : state) {
    SDL_BlitSurface(s.frame, nullptr, s.target, nullptr);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFrameW * kFrameH * 2);
}

void MemcpyFrame(benchmark::State& state) {
  std::vector<std::uint16_t> from(kFrameW * kFrameH, 0x1234);
  std::vector<std::uint16_t> to(kFrameW * kFrameH);
  for (auto _ : state) {
    // This is a plain copy of 614400 bytes, a lower bound for the opaque frame blits.
    std::memcpy(to.data(), from.data(), from.size() * 2);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFrameW * kFrameH * 2);
}

BENCHMARK(OursKeyedSprite);
BENCHMARK(SdlKeyedSprite);
BENCHMARK(OursOpaqueFrame);
BENCHMARK(SdlOpaqueFrame);
BENCHMARK(MemcpyFrame);

}  // namespace

BENCHMARK_MAIN();
