// Whether a file's bytes are an egg: one whole creature record and nothing
// else. The game's import is kinder (missing numbers count as 0), but a
// picture of any text file named .egg would mislead.
#pragma once

#include <cstddef>
#include <string>

namespace egg_picture {

// An egg is under a hundred bytes; a file past this is not one, and is not
// read further.
constexpr std::size_t EGG_SIZE_LIMIT = 4096;

bool isWholeEgg(const std::string& bytes);

}  // namespace egg_picture
