// Translation of SDL key codes into the virtual-key codes the game expects.
#pragma once

#include <SDL.h>

namespace host::sdl {

// The virtual-key code for an SDL key, or 0 for keys the game never sees.
int virtualKeyFromSdl(SDL_Keycode key);

}  // namespace host::sdl
