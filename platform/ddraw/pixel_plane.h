// A surface's pixels as the drawing code sees them: only Drawing hands
// them out (drawing.h).
#pragma once

#include <cstddef>
#include <cstdint>

namespace ddraw {

struct PixelPlane {
  std::uint16_t* pixels = nullptr;
  std::ptrdiff_t pitch = 0;  // pixels from one row to the next
  int width = 0;
  int height = 0;

  std::uint16_t* row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * pitch; }
};

}  // namespace ddraw
