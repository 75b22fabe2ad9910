#include "shell/shell_state.h"

#include "display/mouse_cursor.h"
#include "shell/shell_reset.h"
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

void resetShellState() {
  // Modes left over from an earlier run in the same process are destroyed,
  // never handed to the next one.
  while (GameMode* mode = modeStack.pop()) delete mode;
  delete mouseCursor;
  mouseCursor = nullptr;

  windowedMode = false;
  currentMode = nullptr;
  pendingMode = nullptr;
  tickingMode = nullptr;
  appInactive = false;
  lastTickTime = 0;
  masterVolume = 100;
  savedVolume = 0;
  skipNextKey = false;
  clickX = 0;
  clickY = 0;
  clickPending = false;
  tickCount = 0;
}
