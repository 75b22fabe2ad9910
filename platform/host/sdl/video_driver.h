// Which of SDL's video drivers may show the game: only those that put a
// window on a screen someone looks at. The offscreen and dummy drivers would
// run the game invisibly, for ever; they are used only when SDL_VIDEODRIVER
// names one on purpose.
#pragma once

#include <string>
#include <vector>

namespace host::sdl {

// Comma-separated, in SDL's own order of preference, for the video-driver
// hint; the names are those SDL reports.
std::string onScreenDrivers(const std::vector<std::string>& available);
// Why no display could be opened, for the message the program ends with.
// displayVariable and waylandVariable are the environment's values (null
// when unset); sdlError is what SDL said.
std::string noDisplayReason(const char* displayVariable, const char* waylandVariable, const char* sdlError);

}  // namespace host::sdl
