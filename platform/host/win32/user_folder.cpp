#include "platform/host/win32/user_folder.h"

#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <system_error>

namespace fs = std::filesystem;

namespace host::windows {

namespace {

std::optional<fs::path> executableFolder() {
  char path[MAX_PATH] = {};
  const DWORD length = ::GetModuleFileNameA(nullptr, path, sizeof path);
  if (length == 0 || length >= sizeof path) return std::nullopt;
  return fs::path(path).parent_path();
}

}  // namespace

bool refreshDataCopy(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::create_directories(to, error);
  if (error) return false;
  for (const auto& entry : fs::directory_iterator(from, error)) {
    if (!entry.is_regular_file(error)) continue;
    fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::update_existing, error);
    if (error) return false;
  }
  return !error;
}

void enterUserFolder(const char* applicationName) {
  std::optional<fs::path> exeFolder = executableFolder();
  std::error_code error;
  if (!exeFolder || !fs::is_directory(*exeFolder / "dat", error)) return;
  char appData[MAX_PATH] = {};
  if (FAILED(::SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, appData))) {
    std::fputs("wuzzles: no application data folder; running in the current folder\n", stderr);
    return;
  }
  const fs::path folder = fs::path(appData) / applicationName;
  // Folders cannot be linked without privileges here, so the data is copied
  // (and brought up to date when a newer game is installed).
  if (!refreshDataCopy(*exeFolder / "dat", folder / "dat")) {
    std::fprintf(stderr, "wuzzles: cannot prepare %s; running in the current folder\n", folder.string().c_str());
    return;
  }
  fs::current_path(folder, error);
  if (error) std::fprintf(stderr, "wuzzles: cannot enter %s; running in the current folder\n", folder.string().c_str());
}

}  // namespace host::windows
