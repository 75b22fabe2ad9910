/*
 * Decodes the PNG icon built into the program with libpng's simplified API and gives it to the
 * window as a 32-bit RGBA surface.
 */
#include "platform/host/sdl/window_icon.h"

#include <png.h>

#include <vector>

namespace host::sdl {

bool setWindowIcon(SDL_Window* window) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // A zero result means libpng could not read the PNG header.
  if (png_image_begin_read_from_memory(&image, kWindowIconPng, kWindowIconPngSize) == 0) return false;
  image.format = PNG_FORMAT_RGBA;
  // PNG_IMAGE_SIZE uses the RGBA format set just above, so the buffer holds width × height × 4
  // bytes.
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), static_cast<int>(image.width),
                                                            static_cast<int>(image.height), 32,
                                                            static_cast<int>(image.width * 4), SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return false;
  // SDL copies the pixels.
  SDL_SetWindowIcon(window, surface);
  // The surface only borrows pixels, which stay alive until the function returns.
  SDL_FreeSurface(surface);
  return true;
}

}  // namespace host::sdl
