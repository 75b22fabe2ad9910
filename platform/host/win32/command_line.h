// The program's command line as the system hands it over, split into words
// the way C programs on Windows split it, in UTF-8.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace host::windows {

// The words after the program's own name.
std::vector<std::string> commandLineWords();

// The folder the running program lies in.
std::optional<std::filesystem::path> programFolder();

}  // namespace host::windows
