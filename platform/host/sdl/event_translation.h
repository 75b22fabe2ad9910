// SDL events as the host's events, in game pixels.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/host/host.h"

namespace host::sdl {

// The host event for an SDL event, or nullopt for events the game does not
// see (other buttons, unmapped keys, window housekeeping). Mouse positions
// are clamped into the width x height picture.
std::optional<Event> translateEvent(const SDL_Event& event, int width, int height);

}  // namespace host::sdl
