// The Windows program: the game over the Win32 host.
#include <memory>
#include <string>

#include "app/game.h"
#include "display/display.h"
#include "platform/host/host.h"
#include "platform/host/win32/command_line.h"
#include "platform/host/win32/user_folder.h"
#include "platform/host/win32/win32_host.h"
#include "platform/win32/windows.h"

int main() {
  const host::AppIdentity app{"wuzzles", WZ_APP_ID, DISPLAY_WINDOW_TITLE, PICTURE_WIDTH, PICTURE_HEIGHT};
  // Windows names its per-user folders in capitals.
  host::windows::enterUserFolder("Wuzzles");
  std::unique_ptr<host::Host> desktop = host::windows::createWin32Host(app);
  if (!desktop) return 1;
  host::setCurrent(desktop.get());
  const std::string commandLine = host::windows::commandLineAfterProgram();
  int result = gameMain(nullptr, commandLine.c_str(), win32::SW_SHOWNORMAL);
  // The game saved and ended as usual, but the player never had the window.
  if (desktop->displayFailed()) result = 1;
  host::setCurrent(nullptr);
  return result;
}
