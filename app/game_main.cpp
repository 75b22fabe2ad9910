#include "app/game.h"
#include "app/egg_files.h"
#include "platform/win32/folder_lock.h"
#include "platform/win32/windows.h"
#include "shell/program.h"

namespace {
// Exit code of a copy that found another one playing in its folder.
constexpr int ALREADY_RUNNING = 1;
// Set while the frame loop runs and nothing has begun taking the game down.
bool frameLoopRunning = false;
}

int gameMain(win32::HINSTANCE instance, const char* commandLine, int showCommand,
             const std::vector<std::string>& eggFiles) {
  parseCommandLine(commandLine);
  if (win32::claimWorkingFolder() == win32::FolderClaim::HeldByAnother) {
    win32::MessageBoxA(nullptr, "The game is already running in this folder.", "Game Init Failure",
                       win32::MB_OK | win32::MB_ICONERROR);
    return ALREADY_RUNNING;
  }
  int quitCode = 0;
  if (startUp(instance, showCommand)) {
    frameLoopRunning = true;
    hatchEggFiles(eggFiles);
    quitCode = runFrameLoop();
    if (!frameLoopRunning) return quitCode;  // a session end took it down from inside the loop
    frameLoopRunning = false;
    shutDown();
  }
  win32::releaseWorkingFolder();
  return quitCode;
}

bool quitForSessionEnd(int& quitCode) {
  if (!frameLoopRunning) return false;
  frameLoopRunning = false;
  quitCode = runFrameLoop();
  shutDown();
  win32::releaseWorkingFolder();
  return true;
}
