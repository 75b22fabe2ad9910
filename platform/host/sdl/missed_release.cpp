/*
 * Builds an X ButtonRelease for the window and pushes it back onto the display's event queue,
 * where SDL's next read of X events finds it. Builds without X11 return false, and so does a
 * window whose display is not X11.
 */
#include "platform/host/sdl/missed_release.h"

#include <SDL_syswm.h>

namespace host::sdl {

bool replayMissedRelease(SDL_Window* window, Uint8 button, int x, int y) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  Display* display = info.info.x11.display;
  XEvent release{};
  release.xbutton.type = ButtonRelease;
  release.xbutton.display = display;
  release.xbutton.window = info.info.x11.window;
  release.xbutton.root = DefaultRootWindow(display);
  release.xbutton.time = CurrentTime;
  release.xbutton.x = x;
  release.xbutton.y = y;
  release.xbutton.same_screen = True;
  // SDL numbers the left, middle and right buttons as X does.
  release.xbutton.button = button;
  // The state marks the released button as held: button 1 gives Button1Mask, and button 3 gives
  // Button1Mask << 2, which is Button3Mask.
  release.xbutton.state = static_cast<unsigned int>(Button1Mask << (button - 1));
  XPutBackEvent(display, &release);
  return true;
#else
  (void)window;
  (void)button;
  (void)x;
  (void)y;
  return false;
#endif
}

}  // namespace host::sdl
