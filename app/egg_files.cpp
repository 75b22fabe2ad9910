#include "app/egg_files.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "playfield/arcade_mode.h"
#include "shell/shell_state.h"

std::vector<std::string> absoluteEggFiles(const std::vector<std::string>& eggFiles) {
  std::vector<std::string> absolute;
  for (const std::string& egg : eggFiles) {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(egg, error);
    absolute.push_back(error ? egg : path.string());
  }
  return absolute;
}

void hatchEggFiles(const std::vector<std::string>& eggFiles) {
  auto* arcade = dynamic_cast<ArcadeMode*>(currentMode);
  if (arcade == nullptr || eggFiles.empty()) return;
  arcade->hatchArrivedFiles(eggFiles, std::nullopt);
}
