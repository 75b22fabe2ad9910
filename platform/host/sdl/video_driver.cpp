/*
 * Picks SDL video drivers that show a window on a screen, and words the message given when no
 * display opens. Driver names are compared without regard to case.
 */
#include "platform/host/sdl/video_driver.h"

#include <strings.h>

namespace host::sdl {

namespace {

bool drawsOffScreen(const std::string& name) {
  for (const char* invisible : {"offscreen", "dummy", "evdev"}) {
    if (strcasecmp(name.c_str(), invisible) == 0) return true;
  }
  return false;
}

bool isSet(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

std::string onScreenDrivers(const std::vector<std::string>& available) {
  std::string list;
  for (const std::string& name : available) {
    // The input order is kept: {"x11", "offscreen", "wayland"} gives "x11,wayland".
    if (name.empty() || drawsOffScreen(name)) continue;
    if (!list.empty()) list += ',';
    list += name;
  }
  return list;
}

std::string noDisplayReason(const char* displayVariable, const char* waylandVariable, const char* sdlError) {
  if (!isSet(displayVariable) && !isSet(waylandVariable)) {
    return "no display could be opened: neither DISPLAY nor WAYLAND_DISPLAY is set";
  }
  std::string reason = "no display could be opened";
  if (isSet(displayVariable)) reason += std::string(" on DISPLAY=") + displayVariable;
  // With DISPLAY set to ":0", WAYLAND_DISPLAY unset and an SDL error "e", the result is "no
  // display could be opened on DISPLAY=:0 (e)".
  if (isSet(waylandVariable)) reason += std::string(isSet(displayVariable) ? " or" : " on") + " WAYLAND_DISPLAY=" + waylandVariable;
  if (isSet(sdlError)) reason += std::string(" (") + sdlError + ")";
  return reason;
}

}  // namespace host::sdl
