// Where the game runs on Windows: the per-user folder %APPDATA%\Wuzzles holds
// game.dat, with a copy of the data shipped beside the executable.
#pragma once

#include <filesystem>
#include <optional>

namespace host::windows {

// Copies each file of the data folder `from` into `to` that is missing there
// or whose content differs; false when the copy failed.
bool refreshDataCopy(const std::filesystem::path& from, const std::filesystem::path& to);

// Enters the per-user folder when dat\ lies beside the executable; otherwise
// (or when that fails, said on stderr) the game runs in the current folder.
void enterUserFolder(const char* applicationName);

}  // namespace host::windows
