// The desktop host over SDL2.
#pragma once

#include <memory>

#include "platform/host/host.h"

namespace host::sdl {

// Starts SDL's video; null (with the reason on stderr) when there is no
// display to show the game on. With startInDesktopWindow a full-screen game
// is shown in a normal, resizable desktop window instead; Alt+Enter switches
// between the two while playing.
std::unique_ptr<Host> createSdlHost(const AppIdentity& app, bool startInDesktopWindow = false);

}  // namespace host::sdl
