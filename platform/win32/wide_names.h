// File names are UTF-8 inside the game and UTF-16 at the system's wide file
// calls. A name that is not valid UTF-8 has no UTF-16 form: the file calls
// refuse it (EILSEQ) rather than write it under another name.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace win32 {

// The UTF-16 form of a UTF-8 name, or nothing for bytes that are not UTF-8
// (a stray byte, a cut sequence, an overlong form, a surrogate).
std::optional<std::u16string> utf16Name(std::string_view utf8);

// What the player is told of such a name.
constexpr const char* NAME_NOT_UNICODE = "the name is not Unicode (UTF-8) text";

#ifdef _WIN32
// The name as the system's wide calls take it.
inline std::optional<std::filesystem::path> diskPath(std::string_view utf8) {
  const std::optional<std::u16string> wide = utf16Name(utf8);
  if (!wide) return std::nullopt;
  return std::filesystem::path(std::wstring(wide->begin(), wide->end()));
}
#endif

}  // namespace win32
