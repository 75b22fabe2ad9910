// The breeder's birdcage: six frames of an egg hatching in it, and the empty
// cage that the background shows where the breeder rests.
#pragma once

#include "tools/datagen/canvas.h"
#include "tools/datagen/image.h"

namespace datagen {

constexpr int kCageWidth = 90;
constexpr int kCageHeight = 110;
constexpr int kCageCentreX = 539;
constexpr int kCageCentreY = 119;

// Draws the empty cage with its top-left corner at (ox, oy).
void drawCage(Canvas& c, double ox, double oy);
// Frame 1 to 6 of the hatching.
Image cageFrame(int frame);

}  // namespace datagen
