// The program runs once in a process. Tests and benchmarks that run the game
// more than once put every shell variable back to its value before start-up
// first, and release the display the last run left set up.
#pragma once

#include "app/game.h"
#include "core/recorded_click.h"
#include "display/display.h"
#include "display/mouse_cursor.h"
#include "shell/shell_state.h"
#include "sound/sound_sample.h"

inline void resetShellState() {
  // Modes left over from an earlier run are destroyed, never handed on.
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

// gameMain once more in this process.
inline int runGameMainAgain(const char* commandLine, int showCommand) {
  resetShellState();
  releaseDisplay();
  return gameMain(nullptr, commandLine, showCommand);
}
