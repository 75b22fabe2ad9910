// Keyed blits of the game's own pictures (body, eyes, cage, rocket) with our
// BltFast against SDL2's colour-key blit, plain and RLE-accelerated. Warm: one
// sprite drawn again and again at one place. Cold: 5000 copies of it drawn in
// turn all over the target, so the pixels come from memory, not the cache.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ddraw/ddraw.h"
#include "tests/doubles/drawing_order.h"
#include "tests/support/fake_host.h"
#include "tests/support/surfaces.h"

namespace {

using namespace ddraw;

constexpr int kTargetW = 640;
constexpr int kTargetH = 480;
constexpr int kColdCopies = 5000;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint16_t> pixels;  // RGB565, top row first
};

std::uint32_t readLe(const std::vector<unsigned char>& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

// The shipped pictures are plain 24-bit bottom-up bitmaps.
Picture loadPicture(const std::string& name) {
  std::ifstream in(std::string(WZ_SOURCE_DIR) + "/dat/" + name, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  Picture picture;
  if (bytes.size() < 54 || readLe(bytes, 28, 2) != 24) return picture;
  const std::uint32_t offset = readLe(bytes, 10, 4);
  const int width = static_cast<int>(readLe(bytes, 18, 4));
  const int height = static_cast<int>(readLe(bytes, 22, 4));
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
  if (width <= 0 || height <= 0 || offset + stride * static_cast<std::size_t>(height) > bytes.size()) return picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = bytes.data() + offset + stride * static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const unsigned blue = row[3 * x];
      const unsigned green = row[3 * x + 1];
      const unsigned red = row[3 * x + 2];
      picture.pixels[static_cast<std::size_t>(y) * width + x] =
          static_cast<std::uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
    }
  }
  return picture;
}

// Where the n-th draw lands: warm, always the same place; cold, spread over
// the target, always inside it.
void placement(int n, bool cold, const Picture& picture, int& x, int& y) {
  x = cold ? (n * 37) % (kTargetW - picture.width) : 100;
  y = cold ? (n * 53) % (kTargetH - picture.height) : 100;
}

class Ours {
 public:
  Ours(const Picture& picture, int copies) {
    DirectDrawCreate(nullptr, &dd_, nullptr);
    dd_->SetCooperativeLevel(nullptr, DDSCL_NORMAL);
    target_ = create(kTargetW, kTargetH);
    for (int i = 0; i < copies; ++i) {
      IDirectDrawSurface* sprite = create(picture.width, picture.height);
      DDSURFACEDESC desc;
      desc.dwSize = DDSURFACEDESC_SIZE;
      sprite->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
      for (int y = 0; y < picture.height; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(desc.lpSurface) + static_cast<std::ptrdiff_t>(y) * desc.lPitch,
                    &picture.pixels[static_cast<std::size_t>(y) * picture.width],
                    static_cast<std::size_t>(picture.width) * 2);
      }
      sprite->Unlock(desc.lpSurface);
      DDCOLORKEY key{};
      sprite->SetColorKey(DDCKEY_SRCBLT, &key);
      sprites_.push_back(sprite);
    }
  }
  ~Ours() {
    for (IDirectDrawSurface* sprite : sprites_) sprite->Release();
    target_->Release();
    dd_->Release();
  }
  Ours(const Ours&) = delete;
  Ours& operator=(const Ours&) = delete;

  void drawOnTarget(int n, int x, int y) {
    IDirectDrawSurface* sprite = sprites_[static_cast<std::size_t>(n) % sprites_.size()];
    target_->BltFast(static_cast<DWORD>(x), static_cast<DWORD>(y), sprite, nullptr,
                     DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT);
  }

 private:
  IDirectDrawSurface* create(int w, int h) {
    DDSURFACEDESC desc = testing_support::offscreenSurfaceDesc(w, h);
    IDirectDrawSurface* surface = nullptr;
    dd_->CreateSurface(&desc, &surface, nullptr);
    return surface;
  }

  testing_support::FakeHostScope host_;
  IDirectDraw* dd_ = nullptr;
  IDirectDrawSurface* target_ = nullptr;
  std::vector<IDirectDrawSurface*> sprites_;
};

class Sdl {
 public:
  Sdl(const Picture& picture, int copies, bool rle) {
    target_ = SDL_CreateRGBSurfaceWithFormat(0, kTargetW, kTargetH, 16, SDL_PIXELFORMAT_RGB565);
    for (int i = 0; i < copies; ++i) {
      SDL_Surface* sprite =
          SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 16, SDL_PIXELFORMAT_RGB565);
      for (int y = 0; y < picture.height; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(sprite->pixels) + static_cast<std::ptrdiff_t>(y) * sprite->pitch,
                    &picture.pixels[static_cast<std::size_t>(y) * picture.width],
                    static_cast<std::size_t>(picture.width) * 2);
      }
      SDL_SetColorKey(sprite, SDL_TRUE, 0);
      if (rle) SDL_SetSurfaceRLE(sprite, 1);
      sprites_.push_back(sprite);
    }
  }
  ~Sdl() {
    for (SDL_Surface* sprite : sprites_) SDL_FreeSurface(sprite);
    SDL_FreeSurface(target_);
  }
  Sdl(const Sdl&) = delete;
  Sdl& operator=(const Sdl&) = delete;

  void drawOnTarget(int n, int x, int y) {
    SDL_Rect at{x, y, 0, 0};
    SDL_BlitSurface(sprites_[static_cast<std::size_t>(n) % sprites_.size()], nullptr, target_, &at);
  }

 private:
  SDL_Surface* target_ = nullptr;
  std::vector<SDL_Surface*> sprites_;
};

enum class Blitter { Ours, Sdl, SdlRle };

void BM_KeyedSprite(benchmark::State& state, const std::string& file, Blitter blitter, bool cold) {
  const Picture picture = loadPicture(file);
  if (picture.pixels.empty()) {
    state.SkipWithError(("cannot read dat/" + file).c_str());
    return;
  }
  const int copies = cold ? kColdCopies : 1;
  auto run = [&](auto& drawer) {
    // One pass first, so that what a blitter prepares on first use (our runs,
    // SDL's RLE encoding) is not timed.
    for (int n = 0; n < copies; ++n) drawer.drawOnTarget(n, 0, 0);
    int n = 0;
    for (auto _ : state) {
      int x = 0;
      int y = 0;
      placement(n, cold, picture, x, y);
      drawer.drawOnTarget(n, x, y);
      ++n;
      benchmark::ClobberMemory();
    }
  };
  if (blitter == Blitter::Ours) {
    Ours ours(picture, copies);
    run(ours);
  } else {
    Sdl sdl(picture, copies, blitter == Blitter::SdlRle);
    run(sdl);
  }
  state.SetItemsProcessed(state.iterations());
}

// CPU time of this thread: other work on a shared machine does not count.
double threadNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return 1e9 * static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec);
}

// The warm keyed blit of one sprite at each of 256 landing places that
// together cover every distance, in steps of 16 bytes, between the source's
// packed block and the target modulo 4 KB (a target row is 1280 bytes, so
// rows 100 to 115 move the target by every multiple of 256 bytes; columns
// in steps of 8 pixels move it by 16 bytes up to 256). Reports the fastest,
// median and slowest place, in ns per blit: where a few places are several
// times slower than the rest, the warm figure depends on where the heap put
// the source, not on the copy.
void BM_WarmAcrossPlacements(benchmark::State& state, const std::string& file) {
  const Picture picture = loadPicture(file);
  if (picture.pixels.empty()) {
    state.SkipWithError(("cannot read dat/" + file).c_str());
    return;
  }
  // Each place's figure is its fastest of a few sweeps over all places: on a
  // shared machine the speed of the whole machine drifts for stretches of a
  // few milliseconds, and sweeping keeps such a stretch from marking out
  // neighbouring places.
  constexpr int kSweeps = 8;
  constexpr int kPlaces = 256;
  constexpr int kBlitsPerPlace = 200;
  Ours ours(picture, 1);
  ours.drawOnTarget(0, 0, 0);
  std::vector<double> perPlace;
  for (auto _ : state) {
    perPlace.assign(kPlaces, 0);
    for (int sweep = 0; sweep < kSweeps; ++sweep) {
      for (int place = 0; place < kPlaces; ++place) {
        const int x = 100 + 8 * (place % 16);
        const int y = 100 + place / 16;
        ours.drawOnTarget(0, x, y);
        const double start = threadNanoseconds();
        for (int n = 0; n < kBlitsPerPlace; ++n) {
          ours.drawOnTarget(0, x, y);
          benchmark::ClobberMemory();
        }
        const double perBlit = (threadNanoseconds() - start) / kBlitsPerPlace;
        double& best = perPlace[static_cast<std::size_t>(place)];
        best = sweep == 0 ? perBlit : std::min(best, perBlit);
      }
    }
  }
  std::sort(perPlace.begin(), perPlace.end());
  state.counters["fastest_ns"] = perPlace.front();
  state.counters["median_ns"] = perPlace[perPlace.size() / 2];
  state.counters["slowest_ns"] = perPlace.back();
  state.counters["places_over_2x"] = static_cast<double>(
      std::count_if(perPlace.begin(), perPlace.end(), [&](double ns) { return ns > 2 * perPlace.front(); }));
}

void registerAll() {
  const char* files[] = {"blob-base.bmp", "eyes-ahead.bmp", "birdcage1.bmp", "rocket.bmp"};
  const std::pair<Blitter, const char*> blitters[] = {
      {Blitter::Ours, "ours"}, {Blitter::Sdl, "sdl"}, {Blitter::SdlRle, "sdl_rle"}};
  for (const char* file : files) {
    for (bool cold : {false, true}) {
      for (const auto& [blitter, name] : blitters) {
        std::string label = std::string("KeyedSprite/") + file + (cold ? "/cold/" : "/warm/") + name;
        benchmark::RegisterBenchmark(label.c_str(), BM_KeyedSprite, std::string(file), blitter, cold)
            ->Unit(benchmark::kNanosecond);
      }
    }
  }
  benchmark::RegisterBenchmark("WarmAcrossPlacements/blob-base.bmp/ours", BM_WarmAcrossPlacements,
                               std::string("blob-base.bmp"))
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  // Each blit is copied as it is made: queued for drawing front to back, as
  // the game's frames are, the same sprite drawn again at one place would
  // hide all but the last and time nothing.
  ddraw::allowDeferredBlits(false);
  registerAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
