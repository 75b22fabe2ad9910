/*
 * Gives the program's arguments in UTF-8, as split by CommandLineToArgvW, and the folder that
 * holds the running program.
 */
#include "platform/host/win32/command_line.h"

#include <windows.h>
#include <shellapi.h>

#include <memory>

namespace host::windows {

namespace {

std::string toUtf8(const wchar_t* text) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  // A size of 1 or less is an empty string or a failed conversion; both give an empty result.
  if (size <= 1) return {};
  std::string out(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  out.resize(static_cast<std::size_t>(size) - 1);
  return out;
}

struct LocalFreer {
  // CommandLineToArgvW's array is a single LocalAlloc block, so LocalFree releases all the words
  // at once.
  void operator()(wchar_t** words) const { ::LocalFree(words); }
};

}  // namespace

std::vector<std::string> commandLineWords() {
  int count = 0;
  std::unique_ptr<wchar_t*, LocalFreer> words(::CommandLineToArgvW(::GetCommandLineW(), &count));
  std::vector<std::string> result;
  if (!words) return result;
  // Word 0 is the program's own name and is skipped.
  for (int i = 1; i < count; ++i) result.push_back(toUtf8(words.get()[i]));
  return result;
}

std::optional<std::filesystem::path> programFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return std::nullopt;
    // A length equal to the buffer means the path was cut, so the buffer is doubled and the call
    // repeated: 260 characters, then 520, and so on.
    if (length < path.size()) {
      path.resize(length);
      return std::filesystem::path(path).parent_path();
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace host::windows
