// The Windows program: the game over the Win32 host.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/desktop_usage.h"
#include "app/game.h"
#include "display/display.h"
#include "platform/host/desktop/data_folder.h"
#include "platform/host/desktop/desktop_arguments.h"
#include "platform/host/host.h"
#include "platform/host/win32/command_line.h"
#include "platform/host/win32/player_text.h"
#include "platform/host/win32/user_folder.h"
#include "platform/host/win32/win32_host.h"
#include "platform/win32/windows.h"

namespace {

// The data beside the program (an install, an unpacked zip) is copied to the
// per-user folder; without it the game runs in the current folder.
std::optional<std::string> missingData() {
  std::vector<std::filesystem::path> lookedIn;
  if (std::optional<std::filesystem::path> folder = host::windows::programFolder()) lookedIn.push_back(*folder / "dat");
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  if (error) return host::desktop::missingDataMessage(lookedIn);
  return host::desktop::checkDataFolder(here, lookedIn);
}

}  // namespace

int main() {
  const host::desktop::DesktopArguments arguments =
      host::desktop::readDesktopArguments(host::windows::commandLineWords());
  if (arguments.help || arguments.version) {
    return host::windows::tellPlayer("Wuzzles", arguments.help ? usageText() : versionText(), false) ? 0 : 1;
  }
  const host::AppIdentity app{"wuzzles", WZ_APP_ID, DISPLAY_WINDOW_TITLE, PICTURE_WIDTH, PICTURE_HEIGHT};
  // Windows names its per-user folders in capitals.
  host::windows::enterUserFolder("Wuzzles");
  if (const std::optional<std::string> missing = missingData()) {
    // Said once, rather than once per file, and before any game.dat is written.
    host::windows::tellPlayer("Wuzzles", "wuzzles: " + *missing + "\n", true);
    return 1;
  }
  std::unique_ptr<host::Host> desktop = host::windows::createWin32Host(app, arguments.window);
  if (!desktop) return 1;
  host::setCurrent(desktop.get());
  int result = gameMain(nullptr, arguments.gameCommandLine.c_str(), win32::SW_SHOWNORMAL);
  // The game saved and ended as usual, but the player never had the window.
  if (desktop->displayFailed()) result = 1;
  host::setCurrent(nullptr);
  return result;
}
