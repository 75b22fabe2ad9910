// The frame pacing of the bare floor programs: 29 frames a second for the
// given time, each a moving band over a 640 x 480 RGB565 picture, waiting
// between frames the way the game's frame loop does.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

template <typename Present>
void runFloorFrames(int seconds, Present present) {
  std::vector<std::uint16_t> pixels(640 * 480, 0x2945);
  const Uint32 start = SDL_GetTicks();
  const Uint32 frameMs = 1000 / 29;
  Uint32 next = start;
  bool quit = false;
  for (int frame = 0; !quit && SDL_GetTicks() - start < static_cast<Uint32>(seconds) * 1000u; ++frame) {
    // A moving band, so every frame really differs.
    for (int y = 0; y < 480; ++y) pixels[static_cast<std::size_t>(y) * 640 + (frame * 7) % 640] ^= 0xFFFF;
    present(pixels.data());
    next += frameMs;
    SDL_Event event;
    while (!quit) {
      Sint32 wait = static_cast<Sint32>(next - SDL_GetTicks());
      if (wait <= 0) break;
      if (SDL_WaitEventTimeout(&event, wait) != 0 && event.type == SDL_QUIT) quit = true;
    }
  }
}
