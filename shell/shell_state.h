// The process-wide shell variables shared by the window procedure, the
// modes and the play field. The master volume lives with the sound library.
#pragma once

#include <cstdint>

#include "core/recorded_click.h"
#include "platform/win32/types.h"
#include "shell/game_mode.h"

class MouseCursor;

extern bool windowedMode;
extern GameMode* currentMode;
extern GameMode* pendingMode;
extern GameMode* tickingMode;
extern bool appInactive;
extern win32::DWORD lastTickTime;
extern std::int32_t savedVolume;
extern bool skipNextKey;
// Never destroyed by static destruction: when a library ends the process
// with exit(), the modes still on it are left alone, since destroying the
// play field then would save from a world already torn down. Shut-down
// empties it.
extern ModeStack& modeStack;
extern MouseCursor* mouseCursor;
// Ticks run since start-up (reported by the headless host's state line).
extern std::uint32_t tickCount;
