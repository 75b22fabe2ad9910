/*
 * Converts UTF-8 to UTF-16 one code point at a time, and rejects the whole name on any malformed,
 * cut, overlong or surrogate sequence instead of replacing bytes.
 */
#include "platform/win32/wide_names.h"

namespace win32 {

std::optional<std::u16string> utf16Name(std::string_view utf8) {
  std::u16string wide;
  wide.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    int following = 0;
    char32_t point = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
      point = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      following = 1, point = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      following = 2, point = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      following = 3, point = lead & 0x07, smallest = 0x10000;
    } else {
      return std::nullopt;
    }
    // Checks that enough bytes follow the lead; as a subtraction it cannot overflow, since at is
    // below the size.
    if (utf8.size() - at - 1 < static_cast<std::size_t>(following)) return std::nullopt;
    for (int i = 1; i <= following; ++i) {
      const auto next = static_cast<unsigned char>(utf8[at + i]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      // E.g. C3 A9: the lead gives 0x03 and the continuation 0x29, so point becomes 0xE9.
      point = (point << 6) | (next & 0x3F);
    }
    // One character, one form: no overlong forms, no surrogates, nothing past
    // the last code point.
    if (point < smallest || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) return std::nullopt;
    if (point >= 0x10000) {
      // Points above the basic plane split into a pair: 0x1F600 minus 0x10000 is 0xF600, which
      // gives 0xD83D then 0xDE00.
      point -= 0x10000;
      wide.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
      wide.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
    } else {
      wide.push_back(static_cast<char16_t>(point));
    }
    at += 1 + following;
  }
  return wide;
}

}  // namespace win32
