/*
 * Defines the shell's shared variables with their start-up values; the mode stack lives on the
 * heap, reached through a reference.
 */
#include "shell/shell_state.h"

#include "display/mouse_cursor.h"
#include "sound/sound_sample.h"

bool windowedMode = false;
GameMode* currentMode = nullptr;
GameMode* pendingMode = nullptr;
GameMode* tickingMode = nullptr;
bool appInactive = false;
win32::DWORD lastTickTime = 0;
std::int32_t savedVolume = 0;
bool skipNextKey = false;
ModeStack& modeStack = *new ModeStack;
MouseCursor* mouseCursor = nullptr;
std::uint32_t tickCount = 0;
