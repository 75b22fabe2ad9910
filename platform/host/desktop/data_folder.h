// The game reads its pictures and sounds from the folder dat in the folder it
// runs in. Without it the program says once what is missing and where it
// looked, and ends before the game starts: the game would complain once per
// file, then write a fresh game.dat wherever it was started.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace host::desktop {

// The one message, naming every place looked in.
std::string missingDataMessage(const std::vector<std::filesystem::path>& lookedIn);

// nullopt when runFolder holds a folder dat; otherwise the message, naming
// the places the program looked in before it settled on runFolder, then
// runFolder's dat.
std::optional<std::string> checkDataFolder(const std::filesystem::path& runFolder,
                                           std::vector<std::filesystem::path> alsoLookedIn = {});

}  // namespace host::desktop
