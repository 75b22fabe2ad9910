/*
 * Decides whether the running program is an installed copy and, if so, makes a per-user folder its
 * working directory, with a dat entry there linking to the installed data. findOwnInstalledData
 * reads the program's path from /proc/self/exe and hands it to findInstalledData, which checks it
 * against the layout. enterUserFolderWhenInstalled then picks the folder with userFolder, readies
 * it with prepareUserFolder and changes into it. Each later failure is reported on stderr and
 * leaves the working directory as it was; only a missing data folder produces a returned message.
 */
#include "platform/host/posix/user_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/host/desktop/data_folder.h"

namespace fs = std::filesystem;

namespace host::posix {

InstalledData findInstalledData(const fs::path& exePath, const InstallLayout& layout) {
  InstalledData found;
  std::error_code error;
  const fs::path binDir = exePath.parent_path();
  const fs::path beside = (binDir / layout.dataFromBinDir).lexically_normal();
  // equivalent reports an error when either path does not exist; the error then makes this false,
  // and only the data folder beside the program can mark it installed.
  const bool inBinDir = fs::equivalent(binDir, layout.binDir, error) && !error;
  found.installed = inBinDir || fs::is_directory(beside, error);
  if (!found.installed) return found;
  // Both candidates are compared as paths, so the same folder is tried and listed once. With
  // binDir /usr/games and dataFromBinDir ../share/games/wuzzles, beside normalises to
  // /usr/share/games/wuzzles, equal to dataDir.
  for (const fs::path& candidate : {beside, layout.dataDir}) {
    if (std::find(found.lookedIn.begin(), found.lookedIn.end(), candidate) != found.lookedIn.end()) continue;
    found.lookedIn.push_back(candidate);
    if (!fs::is_directory(candidate, error)) continue;
    // The resolved path is kept, so the dat link made later points at the real folder rather than
    // through other links.
    fs::path canonical = fs::canonical(candidate, error);
    if (error) continue;
    found.folder = canonical;
    break;
  }
  return found;
}

std::optional<fs::path> userFolder(const std::string& appName, const char* xdgDataHome, const char* home) {
  // Relative values are invalid for XDG variables and are ignored.
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return fs::path(xdgDataHome) / appName;
  if (home != nullptr && home[0] == '/') return fs::path(home) / ".local" / "share" / appName;
  return std::nullopt;
}

namespace {

enum class LinkState { Right, Missing, Other, Players };

LinkState linkState(const fs::path& link, const fs::path& dataDir) {
  std::error_code error;
  // symlink_status does not follow the link, so a link whose target is gone is still seen as a
  // link and replaced, not reported missing.
  fs::file_status status = fs::symlink_status(link, error);
  if (fs::is_symlink(status)) {
    fs::path target = fs::read_symlink(link, error);
    // The target text is compared as written, not resolved, so a link reaching dataDir by another
    // spelling counts as Other and is remade.
    return !error && target == dataDir ? LinkState::Right : LinkState::Other;
  }
  // The player's own dat folder or file: theirs to keep.
  return fs::exists(status) ? LinkState::Players : LinkState::Missing;
}

}  // namespace

bool prepareUserFolder(const fs::path& userDir, const fs::path& dataDir, std::string& reason) {
  std::error_code error;
  fs::create_directories(userDir, error);
  if (error || !fs::is_directory(userDir, error)) {
    reason = "cannot create " + userDir.string();
    return false;
  }
  fs::path link = userDir / "dat";
  LinkState state = linkState(link, dataDir);
  // A real dat folder or file counts as success; it is never replaced.
  if (state == LinkState::Right || state == LinkState::Players) return true;
  if (state == LinkState::Other) {
    // Removes only the link itself; what it pointed to is untouched.
    fs::remove(link, error);
    if (error) {
      reason = "cannot replace " + link.string();
      return false;
    }
  }
  fs::create_directory_symlink(dataDir, link, error);
  // Another copy starting at the same moment may have made it first: a link
  // that is right is as good as our own.
  if (error && linkState(link, dataDir) != LinkState::Right) {
    reason = "cannot link " + link.string() + " to " + dataDir.string();
    return false;
  }
  return true;
}

InstalledData findOwnInstalledData(const InstallLayout& layout) {
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  // Without /proc the program is treated as not installed and keeps the current folder.
  if (error) return {};
  return findInstalledData(exe, layout);
}

std::optional<std::string> enterUserFolderWhenInstalled(const std::string& appName, const InstallLayout& layout) {
  InstalledData found = findOwnInstalledData(layout);
  if (!found.installed) return std::nullopt;
  if (!found.folder) {
    return desktop::missingDataMessage(found.lookedIn);
  }
  const fs::path& data = *found.folder;

  const char* home = std::getenv("HOME");
  // A missing or relative HOME falls back to the password database; a relative pw_dir is then
  // rejected by userFolder.
  if (home == nullptr || home[0] != '/') {
    const passwd* entry = getpwuid(getuid());
    if (entry != nullptr) home = entry->pw_dir;
  }
  std::optional<fs::path> folder = userFolder(appName, std::getenv("XDG_DATA_HOME"), home);
  if (!folder) {
    std::fprintf(stderr, "%s: no home folder; running in the current folder\n", appName.c_str());
    return std::nullopt;
  }
  std::string reason;
  if (!prepareUserFolder(*folder, data, reason)) {
    std::fprintf(stderr, "%s: %s; running in the current folder\n", appName.c_str(), reason.c_str());
    return std::nullopt;
  }
  // A failed chdir still returns nothing: the game runs, just in the current folder.
  if (chdir(folder->c_str()) != 0) {
    std::fprintf(stderr, "%s: cannot enter %s; running in the current folder\n", appName.c_str(), folder->c_str());
  }
  return std::nullopt;
}

}  // namespace host::posix
