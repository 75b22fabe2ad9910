// The software cursor: pointer arrow, poking finger (left button) and
// grabbing hand (right button). The hot spot is the top-left corner.
#pragma once

#include "tools/datagen/image.h"

namespace datagen {

constexpr int kCursorSize = 32;

Image cursorArrow();
Image cursorPoke();
Image cursorGrab();

}  // namespace datagen
