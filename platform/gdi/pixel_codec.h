// Packing and unpacking of 16-bit pixels in the two layouts the surfaces use.
#pragma once

#include <cstdint>

#include "platform/host/host.h"
#include "platform/win32/types.h"

namespace win32 {

// 8-bit channels in, pixel out: each channel keeps its top bits.
inline std::uint16_t packPixel(host::PixelLayout layout, int red, int green, int blue) {
  if (layout == host::PixelLayout::Rgb555) {
    return static_cast<std::uint16_t>(((red & 0xF8) << 7) | ((green & 0xF8) << 2) | ((blue & 0xF8) >> 3));
  }
  return static_cast<std::uint16_t>(((red & 0xF8) << 8) | ((green & 0xFC) << 3) | ((blue & 0xF8) >> 3));
}

inline std::uint16_t colourToPixelValue(host::PixelLayout layout, COLORREF colour) {
  return packPixel(layout, GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// Pixel to colour, the low bits of each channel zero.
inline COLORREF pixelToColour(host::PixelLayout layout, std::uint16_t pixel) {
  if (layout == host::PixelLayout::Rgb555) {
    return RGB((pixel >> 7) & 0xF8, (pixel >> 2) & 0xF8, (pixel << 3) & 0xF8);
  }
  return RGB((pixel >> 8) & 0xF8, (pixel >> 3) & 0xFC, (pixel << 3) & 0xF8);
}

}  // namespace win32
