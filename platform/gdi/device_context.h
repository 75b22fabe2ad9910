// The state behind an HDC: the surface memory it draws on and the drawing
// attributes GDI keeps per context.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface_dc.h"

namespace win32 {

struct DeviceContext {
  PixelTarget target;
  HGDIOBJ font = nullptr;  // null: the stock font
  COLORREF textColour = RGB(0, 0, 0);
  COLORREF backColour = RGB(255, 255, 255);
  int backMode = OPAQUE;

  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < target.width && y < target.height; }
  std::uint16_t* row(int y) const {
    return reinterpret_cast<std::uint16_t*>(reinterpret_cast<std::uint8_t*>(target.pixels) +
                                            static_cast<std::ptrdiff_t>(y) * target.pitchBytes);
  }
};

// The live context behind a handle, or null for anything else.
DeviceContext* deviceContextFrom(HDC dc);

}  // namespace win32
