// The play field behind everything: sky, three grassy ledges whose tops are
// the ground lines y = 202, 284 and 369, the resting birdcage on its stand and
// the rocket's launch pad.
#pragma once

#include "tools/datagen/image.h"

namespace datagen {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kGroundLines[3] = {202, 284, 369};

Image background();

}  // namespace datagen
