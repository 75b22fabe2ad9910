// Where the desktop game runs. Installed (the program lives in the folder it
// was built to be installed in, or its data folder lies where the build put
// it relative to the program), it runs in a per-user folder, so game.dat and
// egg files never land in whatever folder it was started from. Run from a
// build tree it keeps the current folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace host::posix {

// Where the build installs the program and its pictures and sounds.
struct InstallLayout {
  std::filesystem::path binDir;          // absolute, e.g. /usr/games
  std::filesystem::path dataDir;         // absolute, e.g. /usr/share/games/wuzzles
  std::filesystem::path dataFromBinDir;  // dataDir seen from binDir, e.g. ../share/games/wuzzles
};

struct InstalledData {
  bool installed = false;
  std::optional<std::filesystem::path> folder;  // canonical; none when missing
  std::vector<std::filesystem::path> lookedIn;
};

// The data beside the program (a moved prefix) comes first, then the
// configured folder.
InstalledData findInstalledData(const std::filesystem::path& exePath, const InstallLayout& layout);
// The same for the running program; not installed when the system cannot
// say where the program is.
InstalledData findOwnInstalledData(const InstallLayout& layout);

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
// the working directory as it was. Returns the one message for an installed
// program whose data folder is missing (it cannot run), else nothing.
std::optional<std::string> enterUserFolderWhenInstalled(const std::string& appName, const InstallLayout& layout);

}  // namespace host::posix
