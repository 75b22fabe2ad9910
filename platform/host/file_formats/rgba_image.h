// A picture with transparency, as PNG files hold it: straight (not
// premultiplied) RGBA, top row first.
#pragma once

#include <cstdint>
#include <vector>

namespace file_formats {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

}  // namespace file_formats
