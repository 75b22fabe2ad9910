/*
 * Passes egg files named on the command line into the game. The names are made absolute while the
 * start folder is still current. They are then either hatched by the running arcade mode or handed
 * over the host to another copy. Any files that copy refuses are reported in one Windows message
 * box.
 */
#include "app/egg_files.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/host/host.h"
#include "platform/win32/windows.h"
#include "playfield/arcade_mode.h"
#include "shell/shell_state.h"

std::vector<std::string> absoluteEggFiles(const std::vector<std::string>& eggFiles) {
  std::vector<std::string> absolute;
  for (const std::string& egg : eggFiles) {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(egg, error);
    // When the path cannot be made absolute, the name is kept as given.
    absolute.push_back(error ? egg : path.string());
  }
  return absolute;
}

void hatchEggFiles(const std::vector<std::string>& eggFiles) {
  auto* arcade = dynamic_cast<ArcadeMode*>(currentMode);
  // Nothing hatches unless the current mode is the arcade mode.
  if (arcade == nullptr || eggFiles.empty()) return;
  arcade->hatchArrivedFiles(eggFiles, std::nullopt);
}

bool handEggsOver(const std::vector<std::string>& eggFiles) {
  std::vector<std::string> refused;
  const bool handed = host::current().handFilesOver(eggFiles, refused);
  // The message box appears only when some file was refused; the result of the hand-over is
  // returned unchanged either way.
  if (refused.empty()) return handed;
  std::string named;
  for (const std::string& file : refused) named += "\n" + file;
  win32::MessageBoxA(nullptr, ("These egg files could not be handed to the game already running in this folder:" + named).c_str(),
                     "Wuzzles", win32::MB_OK | win32::MB_ICONERROR);
  return handed;
}

void receiveHandedEggs() { host::current().receiveHandedFiles(); }
