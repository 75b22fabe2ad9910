#include "app/game.h"
#include "app/egg_files.h"
#include "platform/win32/folder_lock.h"
#include "platform/win32/windows.h"
#include "shell/program.h"

namespace {
// Exit code of a copy that found another one playing in its folder.
constexpr int ALREADY_RUNNING = 1;
// Exit code of a copy that could hand none of its eggs to the one playing.
constexpr int HAND_OVER_FAILED = 1;
// Set while the frame loop runs and nothing has begun taking the game down.
bool frameLoopRunning = false;
}

int gameMain(win32::HINSTANCE instance, const char* commandLine, int showCommand,
             const std::vector<std::string>& eggFiles) {
  parseCommandLine(commandLine);
  std::vector<std::string> eggsToHatch = eggFiles;
  if (win32::claimWorkingFolder() == win32::FolderClaim::HeldByAnother) {
    if (eggFiles.empty()) {
      win32::MessageBoxA(nullptr, "The game is already running in this folder.", "Game Init Failure",
                         win32::MB_OK | win32::MB_ICONERROR);
      return ALREADY_RUNNING;
    }
    if (!handEggsOver(eggFiles)) return HAND_OVER_FAILED;
    // The other copy may have ended before it took them: then this copy
    // plays, and takes them from the inbox like any left there.
    if (win32::claimWorkingFolder() != win32::FolderClaim::Claimed) return 0;
    eggsToHatch.clear();
  }
  int quitCode = 0;
  if (startUp(instance, showCommand)) {
    frameLoopRunning = true;
    hatchEggFiles(eggsToHatch);
    receiveHandedEggs();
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
