// Device contexts over surface memory: how the DirectDraw surfaces hand
// their pixels to GDI.
#pragma once

#include <cstdint>

#include "platform/host/host.h"
#include "platform/win32/types.h"

namespace win32 {

struct PixelTarget {
  std::uint16_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitchBytes = 0;
  host::PixelLayout layout = host::PixelLayout::Rgb565;
};

HDC createSurfaceDC(const PixelTarget& target);
// False for a handle that is not a live surface context.
bool deleteSurfaceDC(HDC dc);

}  // namespace win32
