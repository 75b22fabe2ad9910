// The floor for presenting without a renderer: a bare SDL program that
// converts a 640 x 480 RGB565 frame onto the window's own surface 29 times a
// second. With framebuffer acceleration off, SDL's X11 driver hands that
// surface over through shared memory instead of GL.
// After its first frame it prints the wall-clock time, as first_picture_log
// does for the game, so the time to a first picture has a floor too;
// the CPU time used by then is steadier than the wall clock on a busy machine.
// Usage: window_surface_floor [SECONDS]   (default 15)
#include <SDL.h>

#include <chrono>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "bench/floor_frames.h"

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 15;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "window_surface_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("window-surface-floor", 0, 0, 640, 480, SDL_WINDOW_BORDERLESS);
  SDL_Surface* frame = nullptr;  // wraps the frame's pixels, made on the first frame
  int status = 0;
  bool shown = false;
  if (window == nullptr || SDL_GetWindowSurface(window) == nullptr) {
    std::fprintf(stderr, "window_surface_floor: %s\n", SDL_GetError());
    status = 1;
  } else {
    runFloorFrames(seconds, [&](const std::uint16_t* pixels) {
      if (frame == nullptr) {
        frame = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint16_t*>(pixels), 640, 480, 16, 640 * 2,
                                                   SDL_PIXELFORMAT_RGB565);
      }
      SDL_Surface* screen = SDL_GetWindowSurface(window);
      if (screen != nullptr && frame != nullptr) SDL_BlitSurface(frame, nullptr, screen, nullptr);
      SDL_UpdateWindowSurface(window);
      if (!shown) {
        shown = true;
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::fprintf(stderr, "window_surface_floor: first picture shown at %lld ms, after %ld ms of CPU\n",
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()),
                     static_cast<long>(std::clock() * 1000 / CLOCKS_PER_SEC));
      }
    });
  }
  if (frame) SDL_FreeSurface(frame);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}
