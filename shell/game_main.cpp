/*
 * Runs the program once, in order; a failed start-up returns 0 with no loop or shut-down.
 */
#include "shell/program.h"
#include "shell/shell_reset.h"

int gameMain(win32::HINSTANCE instance, const char* commandLine, int showCommand) {
  resetShellState();
  parseCommandLine(commandLine);
  if (!startUp(instance, showCommand)) return 0;
  int quitCode = runFrameLoop();
  shutDown();
  return quitCode;
}
