// The Windows icon file: every size in one .ico.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/datagen/art_icon.h"

namespace datagen {

// The 256-pixel picture goes in as PNG, as Windows reads its large icons;
// the smaller ones as 32-bit bitmaps with their transparency mask, which
// every Windows reads. Empty when a PNG cannot be made.
std::vector<std::uint8_t> encodeIco(const std::vector<RgbaImage>& images);

}  // namespace datagen
