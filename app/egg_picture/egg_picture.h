// An egg's creature as the game paints and draws it: the body recoloured from
// the genome by the game's own code, the eyes over it, on a transparent
// background (the game draws it keyed, black being transparent).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace egg_picture {

// Straight RGBA, top row first.
struct RgbaPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// `egg` is the egg file's bytes, `dataFolder` the folder of the game's
// pictures. Nothing when the bytes are no whole egg or the pictures cannot
// be read. Uses the process's one display, so it is not re-entrant.
std::optional<RgbaPicture> paintEggCreature(const std::string& egg, const std::string& dataFolder);

}  // namespace egg_picture
