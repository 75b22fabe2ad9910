// Text is UTF-8 inside the program and UTF-16 at the system's wide calls,
// whatever code page the system runs with.
#pragma once

#include <optional>
#include <string>

namespace host::windows {

// Text to show: a byte that is not UTF-8 shows as the replacement character.
std::wstring wideText(const std::string& utf8);

// A name the system gave: nothing when it holds a lone surrogate, which no
// UTF-8 name can stand for.
std::optional<std::string> utf8Text(const std::wstring& wide);

}  // namespace host::windows
