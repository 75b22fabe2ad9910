// Pictures with transparency (the application icon) as PNG bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/datagen/art_icon.h"

namespace datagen {

// Empty when libpng fails.
std::vector<std::uint8_t> encodePngRgba(const RgbaImage& image);

}  // namespace datagen
