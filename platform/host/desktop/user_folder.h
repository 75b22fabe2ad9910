// Where a desktop program runs. Installed (the program lives in <prefix>/bin
// and <prefix>/share/<appName>/dat exists), it runs in a per-user folder, so
// the files it saves never land in whatever folder it was started from. Run
// from a build tree it keeps the current folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace host::desktop {

// The installed data folder for a program at exePath, when there is one.
std::optional<std::filesystem::path> installedDataFolder(const std::string& appName,
                                                         const std::filesystem::path& exePath);

// $XDG_DATA_HOME/<appName> when that is an absolute path, else
// $HOME/.local/share/<appName>; nullopt when neither can be known.
std::optional<std::filesystem::path> userFolder(const std::string& appName, const char* xdgDataHome,
                                                const char* home);

// Creates userDir when missing and makes userDir/dat a symlink to dataDir,
// replacing a symlink that points elsewhere. A real folder named dat is left
// alone. Returns false (with a reason) when the folder cannot be used.
bool prepareUserFolder(const std::filesystem::path& userDir, const std::filesystem::path& dataDir,
                       std::string& reason);

// For the running program: when installed, prepares the user folder and
// makes it the working directory. Problems are reported on stderr and leave
// the working directory as it was.
void enterUserFolderWhenInstalled(const std::string& appName);

}  // namespace host::desktop
