#include "platform/host/sdl/display_loss.h"

#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xproto.h>
#endif

#include <atomic>
#include <cstdio>
#include <string>

namespace host::sdl {

namespace {

std::atomic<bool> lost{false};
std::string programName;

#if defined(SDL_VIDEO_DRIVER_X11)
XErrorHandler earlierErrorHandler = nullptr;

// Requests still queued when the connection died come back as errors; the
// library's default answer to an error is to end the process.
extern "C" int ignoreErrorsOnceLost(Display* display, XErrorEvent* error) {
  if (lost.load() || earlierErrorHandler == nullptr) return 0;
  // SDL wakes its event wait with a message sent over a second connection;
  // the server may take it after the first connection destroyed the window
  // it was sent to. Nothing was lost, and the default answer ends the process.
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return earlierErrorHandler(display, error);
}

extern "C" int noteLostConnection(Display*) {
  if (!lost.exchange(true)) std::fprintf(stderr, "%s: the display went away\n", programName.c_str());
  return 0;
}

// Returning from here leaves the connection dead but the process running;
// every later call on it fails harmlessly.
extern "C" void keepRunning(Display*, void*) {}
#endif

}  // namespace

void catchDisplayErrors() {
#if defined(SDL_VIDEO_DRIVER_X11)
  XErrorHandler earlier = XSetErrorHandler(ignoreErrorsOnceLost);
  if (earlier != ignoreErrorsOnceLost) earlierErrorHandler = earlier;
#endif
}

void watchDisplayLoss(SDL_Window* window, const std::string& program) {
  programName = program;
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) return;
  if (info.subsystem != SDL_SYSWM_X11) return;
  XSetIOErrorHandler(noteLostConnection);
  XSetIOErrorExitHandler(info.info.x11.display, keepRunning, nullptr);
#else
  (void)window;
#endif
}

bool displayLost() { return lost.load(); }

}  // namespace host::sdl
