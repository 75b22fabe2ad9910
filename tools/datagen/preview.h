// A scene put together from the generated art as the game would draw it:
// tinted creatures on every ground line, the hatching cage, the rocket in
// flight with a passenger, and the cursors.
#pragma once

#include "tools/datagen/image.h"

namespace datagen {

Image previewScene();

}  // namespace datagen
