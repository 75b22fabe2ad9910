// Signals that ask the program to end (SIGHUP when its terminal closes,
// SIGINT, SIGTERM) become one request to close the window, so the game ends
// through its own close path and saves.
#pragma once

namespace host::sdl {

// Signals ignored when the program started (as nohup leaves SIGHUP) stay
// ignored.
void catchQuitSignals();
// True once such a signal has arrived.
bool quitSignalled();

}  // namespace host::sdl
