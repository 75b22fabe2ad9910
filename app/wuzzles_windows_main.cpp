// The Windows program: the game over the Win32 host.
#include <memory>
#include <string>

#include "platform/host/host.h"
#include "platform/host/win32/command_line.h"
#include "platform/host/win32/user_folder.h"
#include "platform/host/win32/win32_host.h"
#include "platform/win32/windows.h"
#include "shell/program.h"

int main() {
  host::windows::enterUserFolder("Wuzzles");
  std::unique_ptr<host::Host> desktop = host::windows::createWin32Host();
  if (!desktop) return 1;
  host::setCurrent(desktop.get());
  const std::string commandLine = host::windows::commandLineAfterProgram();
  const int result = gameMain(nullptr, commandLine.c_str(), win32::SW_SHOWNORMAL);
  host::setCurrent(nullptr);
  return result;
}
