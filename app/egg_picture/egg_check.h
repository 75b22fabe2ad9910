// Whether a file's bytes are an egg: one whole creature record and nothing
// else. The game's import is kinder (missing numbers count as 0), but a
// picture of any text file named .egg would mislead.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace egg_picture {

// An egg is under a hundred bytes; a file past this is not one, and is not
// read further.
constexpr std::size_t EGG_SIZE_LIMIT = 4096;

bool isWholeEgg(const std::string& bytes);

// The bytes of a plain file, no more than an egg can hold: a download folder
// may hold anything under this name, a pipe or a huge file included.
std::optional<std::string> readEggFile(const std::string& path);

}  // namespace egg_picture
