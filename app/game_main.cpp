#include "app/game.h"
#include "display/display.h"
#include "shell/program.h"
#include "shell/shell_reset.h"

int gameMain(win32::HINSTANCE instance, const char* commandLine, int showCommand) {
  resetShellState();
  // The display is normally released at process end; a second run in the
  // same process must not set it up over the first one's.
  releaseDisplay();
  parseCommandLine(commandLine);
  if (!startUp(instance, showCommand)) return 0;
  int quitCode = runFrameLoop();
  shutDown();
  return quitCode;
}
