#include "platform/host/win32/user_folder.h"

#include "platform/host/win32/wide_text.h"

#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace host::windows {

namespace {

// Wide names throughout: a narrow one would be narrowed to the system's code
// page, and a profile such as "Štěpán" would become another folder.
std::optional<fs::path> executableFolder() {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return std::nullopt;
    if (length < path.size()) {
      path.resize(length);
      return fs::path(path).parent_path();
    }
    if (path.size() >= 32768) return std::nullopt;
    path.resize(path.size() * 2);
  }
}

// For messages: the folder's name as UTF-8.
std::string shown(const fs::path& folder) { return utf8Text(folder.native()).value_or("the per-user folder"); }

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
  wchar_t appData[MAX_PATH] = {};
  if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, appData))) {
    std::fputs("wuzzles: no application data folder; running in the current folder\n", stderr);
    return;
  }
  const fs::path folder = fs::path(appData) / wideText(applicationName);
  // Folders cannot be linked without privileges here, so the data is copied
  // (and brought up to date when a newer game is installed).
  if (!refreshDataCopy(*exeFolder / "dat", folder / "dat")) {
    std::fprintf(stderr, "wuzzles: cannot prepare %s; running in the current folder\n", shown(folder).c_str());
    return;
  }
  fs::current_path(folder, error);
  if (error) std::fprintf(stderr, "wuzzles: cannot enter %s; running in the current folder\n", shown(folder).c_str());
}

}  // namespace host::windows
