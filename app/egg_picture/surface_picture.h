// What a surface of the game's display shows, as a picture with transparency.
#pragma once

#include <optional>

#include "platform/ddraw/ddraw.h"
#include "platform/host/file_formats/rgba_image.h"
#include "platform/win32/types.h"

namespace egg_picture {

// The pixels inside the rectangle, black made clear (the game draws its
// sprites keyed on black). Nothing when the surface cannot be read.
std::optional<file_formats::RgbaImage> surfacePicture(ddraw::IDirectDrawSurface* surface, const win32::RECT& area);

}  // namespace egg_picture
