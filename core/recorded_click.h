// The player's last click on the play field, recorded by the shell's window
// procedure and taken by the arcade mode's tick. It lives below both so that
// the game objects can also clear it.
#pragma once

#include <cstdint>

extern std::int32_t clickX;
extern std::int32_t clickY;
extern bool clickPending;
