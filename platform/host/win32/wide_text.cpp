/*
 * Converts between UTF-8 and UTF-16 in two passes, first measuring the result and then converting
 * into a string of that size. wideText lets invalid bytes through as replacement characters.
 * utf8Text refuses invalid input through WC_ERR_INVALID_CHARS and returns nullopt.
 */
#include "platform/host/win32/wide_text.h"

#include <windows.h>

namespace host::windows {

std::wstring wideText(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

std::optional<std::string> utf8Text(const std::wstring& wide) {
  // Empty input is answered directly, because a zero length would otherwise come back from the
  // call and read as a failure.
  if (wide.empty()) return std::string();
  const int size = static_cast<int>(wide.size());
  const int length = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::nullopt;
  std::string utf8(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

}  // namespace host::windows
