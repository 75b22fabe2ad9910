/*
 * Reads a rectangle of a display surface into an RGBA picture. The surface is locked, and each
 * 16-bit pixel in the rectangle is split by the display's channel masks and shifts. Each channel
 * is widened to 8 bits, and the surface is unlocked before returning. A pixel value of 0 stays
 * all-zero, so black comes out transparent.
 */
#include "app/egg_picture/surface_picture.h"

#include <cstdint>

#include "display/display.h"
#include "display/display_context.h"

namespace egg_picture {
namespace {

// Brings a 5- or 6-bit channel to 8 bits by repeating its high bits, as the
// screen shows it.
std::uint8_t widen(unsigned value, unsigned bits) {
  // Worked values: 5-bit 31 gives 248|7 = 255, 6-bit 63 gives 252|3 = 255, and 5-bit 16 gives
  // 128|4 = 132.
  return static_cast<std::uint8_t>((value << (8 - bits)) | (value >> (2 * bits - 8)));
}

}  // namespace

std::optional<file_formats::RgbaImage> surfacePicture(ddraw::IDirectDrawSurface* surface, const win32::RECT& area) {
  if (surface == nullptr) return std::nullopt;
  ddraw::DDSURFACEDESC desc;
  desc.dwSize = ddraw::DDSURFACEDESC_SIZE;
  if (surface->Lock(nullptr, &desc, ddraw::DDLOCK_WAIT, nullptr) != ddraw::DD_OK) return std::nullopt;
  const DisplayContext& context = display();
  file_formats::RgbaImage picture;
  picture.width = area.right - area.left;
  picture.height = area.bottom - area.top;
  picture.rgba.assign(static_cast<std::size_t>(picture.width) * picture.height * 4, 0);
  for (int y = 0; y < picture.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint16_t*>(static_cast<const std::uint8_t*>(desc.lpSurface) +
                                                             (area.top + y) * desc.lPitch);
    for (int x = 0; x < picture.width; ++x) {
      // The rectangle is not checked against the surface's size; the caller keeps it inside.
      const unsigned pixel = row[area.left + x];
      if (pixel == 0) continue;
      std::uint8_t* out = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
      out[0] = widen((pixel & context.pixelFormat.dwRBitMask) >> context.redShift, context.redBits);
      out[1] = widen((pixel & context.pixelFormat.dwGBitMask) >> context.greenShift, context.greenBits);
      out[2] = widen((pixel & context.pixelFormat.dwBBitMask) >> context.blueShift, context.blueBits);
      out[3] = 255;
    }
  }
  // Every path after a successful lock reaches this unlock.
  surface->Unlock(desc.lpSurface);
  return picture;
}

}  // namespace egg_picture
