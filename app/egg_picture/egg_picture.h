// An egg's creature as the game paints and draws it: the body recoloured from
// the genome by the game's own code, the eyes over it, on a transparent
// background (the game draws it keyed, black being transparent).
#pragma once

#include <optional>
#include <string>

#include "platform/host/file_formats/rgba_image.h"

namespace egg_picture {

using RgbaPicture = file_formats::RgbaImage;

// `egg` is the egg file's bytes, `dataFolder` the folder of the game's
// pictures. Nothing when the bytes are no whole egg or the pictures cannot
// be read. Uses the process's one display, so it is not re-entrant.
std::optional<RgbaPicture> paintEggCreature(const std::string& egg, const std::string& dataFolder);

}  // namespace egg_picture
