// The desktop program: the game over the SDL host.
#include <memory>
#include <string>

#include "platform/host/host.h"
#include "platform/host/sdl/command_line.h"
#include "platform/host/sdl/sdl_host.h"
#include "platform/host/sdl/user_folder.h"
#include "platform/win32/windows.h"
#include "shell/program.h"

int main(int argc, char** argv) {
  host::sdl::enterUserFolderWhenInstalled();
  std::unique_ptr<host::Host> desktop = host::sdl::createSdlHost();
  if (!desktop) return 1;
  host::setCurrent(desktop.get());
  const std::string commandLine = host::sdl::joinArguments(argc, argv);
  int result = gameMain(nullptr, commandLine.c_str(), win32::SW_SHOWNORMAL);
  // The game saved and ended as usual, but the player lost the window.
  if (desktop->displayFailed()) result = 1;
  host::setCurrent(nullptr);
  return result;
}
