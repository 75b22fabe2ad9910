// Writes a picture as an uncompressed 24-bit bottom-up Windows bitmap.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/image.h"

namespace datagen {

std::vector<std::uint8_t> encodeBmp24(const Image& image);
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace datagen
