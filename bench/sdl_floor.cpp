// The floor for the game's CPU use: a bare SDL program that only uploads a
// 640 x 480 RGB565 frame and presents it 29 times a second, waiting between
// frames the way the game's frame loop does.
// Usage: sdl_floor [SECONDS]   (default 15)
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 15;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("sdl-floor", 0, 0, 640, 480, SDL_WINDOW_BORDERLESS);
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
    std::vector<std::uint16_t> pixels(640 * 480, 0x2945);
    const Uint32 start = SDL_GetTicks();
    const Uint32 frameMs = 1000 / 29;
    Uint32 next = start;
    bool quit = false;
    for (int frame = 0; !quit && SDL_GetTicks() - start < static_cast<Uint32>(seconds) * 1000u; ++frame) {
      // A moving band, so every frame really differs.
      for (int y = 0; y < 480; ++y) pixels[static_cast<std::size_t>(y) * 640 + (frame * 7) % 640] ^= 0xFFFF;
      SDL_UpdateTexture(texture, nullptr, pixels.data(), 640 * 2);
      SDL_RenderClear(renderer);
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      SDL_RenderPresent(renderer);
      next += frameMs;
      SDL_Event event;
      while (!quit) {
        Sint32 wait = static_cast<Sint32>(next - SDL_GetTicks());
        if (wait <= 0) break;
        if (SDL_WaitEventTimeout(&event, wait) != 0 && event.type == SDL_QUIT) quit = true;
      }
    }
  }
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}
