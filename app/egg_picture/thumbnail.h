// A picture brought to a thumbnail's size and written as a PNG.
#pragma once

#include <string>

#include "app/egg_picture/egg_picture.h"

namespace egg_picture {

// The largest thumbnail drawn: the freedesktop "large" size.
constexpr int THUMBNAIL_SIZE_LIMIT = 256;

// Scaled so that its longer side is `size` (at most the limit), each pixel
// taken from the nearest one, never blended, so the pixels stay crisp.
RgbaPicture scaleToThumbnail(const RgbaPicture& picture, int size);

// False on any failure; nothing is left at the path then.
bool writeRgbaPng(const std::string& path, const RgbaPicture& picture);

}  // namespace egg_picture
