// The desktop program: the game over the SDL host.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/desktop_usage.h"
#include "app/egg_files.h"
#include "app/egg_picture/egg_preview.h"
#include "app/game.h"
#include "display/display.h"
#include "platform/host/desktop/data_folder.h"
#include "platform/host/desktop/desktop_arguments.h"
#include "platform/host/host.h"
#include "platform/host/posix/user_folder.h"
#include "platform/host/sdl/sdl_host.h"
#include "platform/win32/dialogs.h"
#include "platform/win32/windows.h"

namespace {

std::optional<std::string> missingDataHere() {
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  return error ? std::nullopt : host::desktop::checkDataFolder(here);
}

}  // namespace

int main(int argc, char** argv) {
  const host::desktop::DesktopArguments arguments = host::desktop::readDesktopArguments(argc, argv);
  if (arguments.help || arguments.version) {
    std::fputs((arguments.help ? usageText() : versionText()).c_str(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
  }
  const std::vector<std::string> eggFiles = absoluteEggFiles(arguments.eggFiles);
  const host::AppIdentity app{"wuzzles", WZ_APP_ID, DISPLAY_WINDOW_TITLE, PICTURE_WIDTH, PICTURE_HEIGHT,
                              "Wuzzles"};
  std::optional<std::string> missingData = host::posix::enterUserFolderWhenInstalled(
      app.name, {WZ_INSTALL_BINDIR, WZ_DATA_DIR, WZ_DATA_FROM_BINDIR});
  if (!missingData) missingData = missingDataHere();
  std::unique_ptr<host::Host> desktop = host::sdl::createSdlHost(app, arguments.window);
  if (missingData) {
    // Said once (the box also goes to stderr), rather than once per file.
    if (desktop) desktop->messageBox("Wuzzles", *missingData, true);
    else std::fprintf(stderr, "wuzzles: %s\n", missingData->c_str());
    return 1;
  }
  if (!desktop) return 1;
  host::setCurrent(desktop.get());
  // The built-in chooser shows the selected egg's creature.
  win32::setOpenFilePreview(egg_picture::previewEggInGame);
  int result = gameMain(nullptr, arguments.gameCommandLine.c_str(), win32::SW_SHOWNORMAL, eggFiles);
  // The game saved and ended as usual, but the player lost the window.
  if (desktop->displayFailed()) result = 1;
  host::setCurrent(nullptr);
  return result;
}
