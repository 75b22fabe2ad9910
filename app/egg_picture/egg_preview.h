// An egg's creature as the running game would paint it, for the open
// dialog's preview: the game's own prototypes and display, nothing drawn on
// the screen.
#pragma once

#include <optional>
#include <string>

#include "app/egg_picture/egg_picture.h"

namespace egg_picture {

// Nothing for a file that is no whole egg (read no further than an egg can
// be), or before the game has its creature pictures.
std::optional<RgbaPicture> previewEggInGame(const std::string& path);

}  // namespace egg_picture
