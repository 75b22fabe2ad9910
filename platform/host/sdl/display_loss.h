// A display connection that goes away (the desktop session ends, a remote
// display drops) must not end the process inside the display library: the
// game still has to save. The loss is noted and the program ends itself.
#pragma once

#include <SDL.h>

#include <string>

namespace host::sdl {

// Installs the handler of the display library's errors; called before SDL
// starts its video, so that SDL hands errors on to it and puts it back,
// rather than the library's default, when the video closes.
void catchDisplayErrors();
// Watches the connection behind the window (X11 only; other drivers end
// their windows through ordinary close events).
void watchDisplayLoss(SDL_Window* window, const std::string& program);
// Once it is true, nothing that waits on the display may be called: the
// window and SDL's video are left for the process's end to take away.
bool displayLost();

}  // namespace host::sdl
