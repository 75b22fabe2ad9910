/*
 * Decides at start-up whether the program is installed, and if so moves its working directory into
 * a per-user folder linked to the installed data. enterUserFolderWhenInstalled runs the steps in
 * order: it finds the executable through /proc/self/exe and derives the data folder from it. It
 * then picks the user folder from XDG_DATA_HOME or the home folder, makes that folder and its dat
 * link, and changes into it. Any failure stops the chain and leaves the current folder.
 */
#include "platform/host/desktop/user_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace host::desktop {

std::optional<fs::path> installedDataFolder(const std::string& appName, const fs::path& exePath) {
  fs::path binDir = exePath.parent_path();
  if (binDir.filename() != "bin") return std::nullopt;
  // For /opt/x/bin/game with appName game, this is /opt/x/share/game/dat.
  fs::path data = binDir.parent_path() / "share" / appName / "dat";
  std::error_code error;
  if (!fs::is_directory(data, error)) return std::nullopt;
  // The canonical path, with links resolved, is what the user folder's link is made to point at
  // and later compared with.
  fs::path canonical = fs::canonical(data, error);
  if (error) return std::nullopt;
  return canonical;
}

std::optional<fs::path> userFolder(const std::string& appName, const char* xdgDataHome, const char* home) {
  // Relative values are invalid for XDG variables and are ignored.
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return fs::path(xdgDataHome) / appName;
  if (home != nullptr && home[0] == '/') return fs::path(home) / ".local" / "share" / appName;
  return std::nullopt;
}

bool prepareUserFolder(const fs::path& userDir, const fs::path& dataDir, std::string& reason) {
  std::error_code error;
  fs::create_directories(userDir, error);
  if (error || !fs::is_directory(userDir, error)) {
    reason = "cannot create " + userDir.string();
    return false;
  }
  fs::path link = userDir / "dat";
  // symlink_status does not follow the link, so a link whose target has gone is still seen as a
  // link and replaced.
  fs::file_status status = fs::symlink_status(link, error);
  if (fs::is_symlink(status)) {
    fs::path target = fs::read_symlink(link, error);
    // Paths compare by their text, so a link to the same folder written another way is replaced
    // too.
    if (!error && target == dataDir) return true;
    fs::remove(link, error);
    if (error) {
      reason = "cannot replace " + link.string();
      return false;
    }
  } else if (fs::exists(status)) {
    return true;  // the player's own dat folder or file: theirs to keep
  }
  fs::create_directory_symlink(dataDir, link, error);
  if (error) {
    reason = "cannot link " + link.string() + " to " + dataDir.string();
    return false;
  }
  return true;
}

void enterUserFolderWhenInstalled(const std::string& appName) {
  std::error_code error;
  fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (error) return;
  std::optional<fs::path> data = installedDataFolder(appName, exe);
  if (!data) return;

  const char* home = std::getenv("HOME");
  // An unset or relative HOME falls back to the home folder in the user's password entry.
  if (home == nullptr || home[0] != '/') {
    const passwd* entry = getpwuid(getuid());
    if (entry != nullptr) home = entry->pw_dir;
  }
  std::optional<fs::path> folder = userFolder(appName, std::getenv("XDG_DATA_HOME"), home);
  if (!folder) {
    std::fprintf(stderr, "%s: no home folder; running in the current folder\n", appName.c_str());
    return;
  }
  std::string reason;
  if (!prepareUserFolder(*folder, *data, reason)) {
    std::fprintf(stderr, "%s: %s; running in the current folder\n", appName.c_str(), reason.c_str());
    return;
  }
  if (chdir(folder->c_str()) != 0) {
    std::fprintf(stderr, "%s: cannot enter %s; running in the current folder\n", appName.c_str(),
                 folder->c_str());
  }
}

}  // namespace host::desktop
