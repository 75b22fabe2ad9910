// Writes a picture as an uncompressed 24-bit bottom-up Windows bitmap.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/datagen/image.h"

namespace datagen {

std::vector<std::uint8_t> encodeBmp24(const Image& image);

}  // namespace datagen
