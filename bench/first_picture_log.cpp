// Loaded into the game by cpu_usage.sh (LD_PRELOAD) to time its start: the
// first time a picture with anything but black is sent to the screen (a
// window surface, or a renderer's frame whose texture was given such
// pixels), the wall clock and the CPU time used so far go to stderr, as the
// floor programs print them. The game itself carries no switch for this.
#include <SDL.h>
#include <dlfcn.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>

namespace {

bool logged = false;
bool textureShowsAnything = false;

bool anyByteSet(const void* pixels, int rowBytes, int rows, int pitch) {
  const auto* bytes = static_cast<const std::uint8_t*>(pixels);
  for (int y = 0; y < rows; ++y) {
    const std::uint8_t* row = bytes + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = 0; x < rowBytes; ++x) {
      if (row[x] != 0) return true;
    }
  }
  return false;
}

bool showsAnything(SDL_Window* window) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr || SDL_LockSurface(surface) != 0) return false;
  const bool found =
      anyByteSet(surface->pixels, surface->w * surface->format->BytesPerPixel, surface->h, surface->pitch);
  SDL_UnlockSurface(surface);
  return found;
}

void log() {
  logged = true;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::fprintf(stderr, "%s: first picture shown at %lld ms, after %ld ms of CPU\n", program_invocation_short_name,
               static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()),
               static_cast<long>(std::clock() * 1000 / CLOCKS_PER_SEC));
}

void noteIfFirst(SDL_Window* window) {
  if (!logged && showsAnything(window)) log();
}

template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
  static const auto real = next<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
  const int result = real(window);
  noteIfFirst(window);
  return result;
}

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  static const auto real = next<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
  const int result = real(window, rects, count);
  noteIfFirst(window);
  return result;
}

extern "C" int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
  static const auto real = next<int (*)(SDL_Texture*, const SDL_Rect*, const void*, int)>("SDL_UpdateTexture");
  int height = 0;
  if (!logged && rect == nullptr && SDL_QueryTexture(texture, nullptr, nullptr, nullptr, &height) == 0) {
    textureShowsAnything = textureShowsAnything || anyByteSet(pixels, pitch, height, pitch);
  }
  return real(texture, rect, pixels, pitch);
}

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  static const auto real = next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
  real(renderer);
  if (!logged && textureShowsAnything) log();
}
