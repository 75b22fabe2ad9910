// The desktop program: the game over the SDL host.
#include <memory>
#include <string>

#include "app/game.h"
#include "display/display.h"
#include "platform/host/desktop/command_line.h"
#include "platform/host/desktop/user_folder.h"
#include "platform/host/host.h"
#include "platform/host/sdl/sdl_host.h"
#include "platform/win32/windows.h"

int main(int argc, char** argv) {
  const host::AppIdentity app{"wuzzles", DISPLAY_WINDOW_TITLE, PICTURE_WIDTH, PICTURE_HEIGHT};
  host::desktop::enterUserFolderWhenInstalled(app.name);
  std::unique_ptr<host::Host> desktop = host::sdl::createSdlHost(app);
  if (!desktop) return 1;
  host::setCurrent(desktop.get());
  const std::string commandLine = host::desktop::joinArguments(argc, argv);
  const int result = gameMain(nullptr, commandLine.c_str(), win32::SW_SHOWNORMAL);
  host::setCurrent(nullptr);
  return result;
}
