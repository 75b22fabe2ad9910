// The help picture (640 x 480): title, how to play and every control.
#pragma once

#include "tools/datagen/image.h"

namespace datagen {

Image helpPicture();

}  // namespace datagen
