// The desktop host over SDL2.
#pragma once

#include <memory>

#include "platform/host/host.h"

namespace host::sdl {

// Starts SDL's video; null (with the reason on stderr) when there is no
// display to show the program on.
std::unique_ptr<Host> createSdlHost(const AppIdentity& app);

}  // namespace host::sdl
