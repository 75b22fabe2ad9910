// The application icon, a wuzzle's face, drawn anew at each size so that the
// small ones keep only what still reads (body, eyes) and the large ones get
// the whole face.
#pragma once

#include "platform/host/file_formats/rgba_image.h"

namespace datagen {

using file_formats::RgbaImage;

// The sizes of the hicolor icon theme the icon is made for.
inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

RgbaImage appIcon(int size);

// The icon of the egg file type: a speckled egg in the creatures' green.
RgbaImage eggIcon(int size);

}  // namespace datagen
