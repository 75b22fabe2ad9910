/*
 * Maps SDL key codes onto the game's virtual-key codes and gives 0 for every other key. Letters,
 * digits, F1–F12 and keypad 1–9 are worked out by their offset within each run. The remaining keys
 * are listed one by one.
 */
#include "platform/host/sdl/key_codes.h"

#include "platform/host/virtual_keys.h"

namespace host::sdl {

int virtualKeyFromSdl(SDL_Keycode key) {
  // Letters come out upper-case: SDLK_c is two past SDLK_a, so it gives 'A' + 2 = 'C'.
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VKEY_F1 + (key - SDLK_F1);
  // Keypad 1 gives VKEY_NUMPAD0 + 1 and keypad 9 gives VKEY_NUMPAD0 + 9; keypad 0 is outside this
  // run and is mapped below.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return VKEY_NUMPAD0 + 1 + (key - SDLK_KP_1);
  switch (key) {
    case SDLK_ESCAPE: return VKEY_ESCAPE;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VKEY_RETURN;
    case SDLK_SPACE: return VKEY_SPACE;
    case SDLK_DELETE: return VKEY_DELETE;
    case SDLK_BACKSPACE: return VKEY_BACK;
    case SDLK_TAB: return VKEY_TAB;
    case SDLK_LEFT: return VKEY_LEFT;
    case SDLK_UP: return VKEY_UP;
    case SDLK_RIGHT: return VKEY_RIGHT;
    case SDLK_DOWN: return VKEY_DOWN;
    case SDLK_PAGEUP: return VKEY_PRIOR;
    case SDLK_PAGEDOWN: return VKEY_NEXT;
    case SDLK_END: return VKEY_END;
    case SDLK_HOME: return VKEY_HOME;
    case SDLK_INSERT: return VKEY_INSERT;
    // Left and right modifier keys are not told apart: each pair gives one code.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VKEY_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VKEY_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VKEY_MENU;
    case SDLK_KP_0: return VKEY_NUMPAD0;
    default: return 0;
  }
}

}  // namespace host::sdl
