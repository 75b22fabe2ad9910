// Where the desktop game runs. Installed (the program lives in <prefix>/bin
// and <prefix>/share/wuzzles/dat exists), it runs in a per-user folder, so
// game.dat and egg files never land in whatever folder it was started from.
// Run from a build tree it keeps the current folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace host::sdl {

// The installed data folder for a program at exePath, when there is one.
std::optional<std::filesystem::path> installedDataFolder(const std::filesystem::path& exePath);

// $XDG_DATA_HOME/wuzzles when that is an absolute path, else
// $HOME/.local/share/wuzzles; nullopt when neither can be known.
std::optional<std::filesystem::path> userFolder(const char* xdgDataHome, const char* home);

// Creates userDir when missing and makes userDir/dat a symlink to dataDir,
// replacing a symlink that points elsewhere. A real folder named dat is left
// alone. Returns false (with a reason) when the folder cannot be used.
bool prepareUserFolder(const std::filesystem::path& userDir, const std::filesystem::path& dataDir,
                       std::string& reason);

// For the running program: when installed, prepares the user folder and
// makes it the working directory. Problems are reported on stderr and leave
// the working directory as it was.
void enterUserFolderWhenInstalled();

}  // namespace host::sdl
