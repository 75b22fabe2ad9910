// The game's icon on its window, for taskbars and window lists that do not
// read the menu entry.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace host::sdl {

// The icon as PNG bytes, built into the program (window_icon_png.cpp, made
// by the build from packaging/icons).
extern const std::uint8_t kWindowIconPng[];
extern const std::size_t kWindowIconPngSize;

// Decodes the built-in icon and gives it to the window; false when it cannot.
bool setWindowIcon(SDL_Window* window);

}  // namespace host::sdl
