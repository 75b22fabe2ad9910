// A mouse button let go over another program's window (a file dialog, a
// message box) never reaches SDL, which then counts it as still held and
// swallows the player's next press of it.
#pragma once

#include <SDL.h>

namespace host::sdl {

// Queues the release SDL missed where SDL reads the window's events, so SDL
// delivers it as if it had come from the display. False when the window's
// display offers no such queue (not X11).
bool replayMissedRelease(SDL_Window* window, Uint8 button, int x, int y);

}  // namespace host::sdl
