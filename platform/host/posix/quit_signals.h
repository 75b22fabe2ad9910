// Signals that ask the program to end (SIGHUP when its terminal closes,
// SIGINT, SIGTERM) become one request that the host turns into the game's
// close, so the game ends through its own close path and saves.
#pragma once

namespace host::posix {

// Signals ignored when the program started (as nohup leaves SIGHUP) stay
// ignored.
void catchQuitSignals();
// True once such a signal has arrived.
bool quitSignalled();

}  // namespace host::posix
