#include "platform/host/win32/user_folder.h"

#include "platform/host/win32/wide_text.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>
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

bool sameContent(const fs::path& one, const fs::path& other) {
  std::error_code oneError;
  std::error_code otherError;
  if (fs::file_size(one, oneError) != fs::file_size(other, otherError) || oneError || otherError) return false;
  std::ifstream first(one, std::ios::binary);
  std::ifstream second(other, std::ios::binary);
  std::vector<char> a(1 << 16);
  std::vector<char> b(1 << 16);
  while (first && second) {
    first.read(a.data(), static_cast<std::streamsize>(a.size()));
    second.read(b.data(), static_cast<std::streamsize>(b.size()));
    if (first.gcount() != second.gcount() || !std::equal(a.begin(), a.begin() + first.gcount(), b.begin())) return false;
  }
  return first.eof() && second.eof();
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
    const fs::path copy = to / entry.path().filename();
    // By content: times say nothing when an older game is installed again
    // or a copy keeps the time of the copying.
    if (sameContent(entry.path(), copy)) continue;
    // The runtime's copy does not replace a file here: the old one goes first.
    fs::remove(copy, error);
    if (!error) fs::copy_file(entry.path(), copy, error);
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
