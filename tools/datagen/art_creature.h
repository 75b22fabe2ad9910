// The creature's pictures: the grey body, five pairs of eyes, the open mouth
// and seven pattern masks. The body is drawn centred 30 px above the point a
// creature stands on, the eyes 40 px and the mouth 20 px above it.
#pragma once

#include "tools/datagen/image.h"

namespace datagen {

// Tall enough that the feet reach the ground line the creature stands on.
constexpr int kBodyWidth = 64;
constexpr int kBodyHeight = 56;

enum class EyeLook { Ahead, Left, Right, Half, Closed };

Image creatureBody();
Image creatureEyes(EyeLook look);
Image creatureMouth();
// Pattern masks 2 to 8: black where the second colour goes, white elsewhere.
Image creatureMask(int number);

}  // namespace datagen
