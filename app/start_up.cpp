#include "app/game.h"
#include "creatures/random.h"
#include "display/display.h"
#include "display/mouse_cursor.h"
#include "platform/win32/windows.h"
#include "playfield/arcade_mode.h"
#include "shell/program.h"
#include "shell/shell_state.h"
#include "sound/sound_sample.h"

int startUp(win32::HINSTANCE instance, int showCommand) {
  // The window receives messages while it is being created.
  setAppWindowProc(shellWindowProc);
  if (!initDisplay(instance, showCommand, PICTURE_WIDTH, PICTURE_HEIGHT, 16, windowedMode ? DISPLAY_WINDOWED : DISPLAY_COPY)) {
    return 0;
  }
  resetClip();
  fillClip(0, 0, 0);

  // Without a sound device the game simply runs silent.
  initSound(mainWindow);

  seedRandom(win32::GetTickCount());
  lastTickTime = win32::GetTickCount();

  masterVolume = 100;
  savedVolume = 0;
  skipNextKey = false;

  currentMode = new ArcadeMode(KIND_OTHER, "ARCADE_MODE");
  modeStack.push(currentMode);
  currentMode->activate();

  mouseCursor = new MouseCursor();
  win32::SetCursor(win32::LoadCursorA(nullptr, win32::IDC_ARROW));
  return 1;
}

void shutDown() {
  // There is no compact-disc player to stop; the commands fail harmlessly.
  win32::mciSendStringA("open cdaudio", nullptr, 0, nullptr);
  win32::mciSendStringA("set cdaudio time format tmsf", nullptr, 0, nullptr);
  win32::mciSendStringA("stop cdaudio", nullptr, 0, nullptr);
  win32::mciSendStringA("close cdaudio", nullptr, 0, nullptr);

  // Covered modes were deactivated when they were covered; only the top one
  // is still active.
  currentMode = modeStack.top();
  if (currentMode != nullptr) currentMode->deactivate();
  while (currentMode != nullptr) {
    delete modeStack.pop();
    currentMode = modeStack.top();
  }

  delete mouseCursor;
  mouseCursor = nullptr;

  shutdownSound();
}
