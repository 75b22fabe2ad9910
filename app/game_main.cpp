#include "app/game.h"
#include "app/egg_files.h"
#include "display/display.h"
#include "platform/win32/folder_lock.h"
#include "platform/win32/windows.h"
#include "shell/program.h"
#include "shell/shell_reset.h"

namespace {
// Exit code of a copy that found another one playing in its folder.
constexpr int ALREADY_RUNNING = 1;
}

int gameMain(win32::HINSTANCE instance, const char* commandLine, int showCommand,
             const std::vector<std::string>& eggFiles) {
  resetShellState();
  // The display is normally released at process end; a second run in the
  // same process must not set it up over the first one's.
  releaseDisplay();
  parseCommandLine(commandLine);
  if (win32::claimWorkingFolder() == win32::FolderClaim::HeldByAnother) {
    win32::MessageBoxA(nullptr, "The game is already running in this folder.", "Game Init Failure",
                       win32::MB_OK | win32::MB_ICONERROR);
    return ALREADY_RUNNING;
  }
  int quitCode = 0;
  if (startUp(instance, showCommand)) {
    hatchEggFiles(eggFiles);
    quitCode = runFrameLoop();
    shutDown();
  }
  win32::releaseWorkingFolder();
  return quitCode;
}
