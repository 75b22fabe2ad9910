// The floor for the game's CPU use: a bare SDL program that only uploads a
// 640 x 480 RGB565 frame and presents it 29 times a second, waiting between
// frames the way the game's frame loop does.
// Usage: sdl_floor [SECONDS]   (default 15)
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/floor_frames.h"

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 15;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
    return 1;
  }
  // Made for GL at once, as the game makes its scaled windows: the renderer
  // would otherwise remake it under a new id.
  SDL_Window* window = SDL_CreateWindow("sdl-floor", 0, 0, 640, 480, SDL_WINDOW_BORDERLESS | SDL_WINDOW_OPENGL);
  if (window == nullptr) window = SDL_CreateWindow("sdl-floor", 0, 0, 640, 480, SDL_WINDOW_BORDERLESS);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_Texture* texture =
      renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, 640, 480) : nullptr;
  int status = 0;
  if (texture == nullptr) {
    std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
    status = 1;
  } else {
    SDL_RenderSetLogicalSize(renderer, 640, 480);
    runFloorFrames(seconds, [&](const std::uint16_t* pixels) {
      SDL_UpdateTexture(texture, nullptr, pixels, 640 * 2);
      SDL_RenderClear(renderer);
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      SDL_RenderPresent(renderer);
    });
  }
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}
