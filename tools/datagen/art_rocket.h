// The rocket and its three exhaust flames. In flight the passenger is drawn
// over the rocket, clipped to the window from (cx - 27, cy - 1) to
// (cx + 27, cy + 40) around the rocket's centre; the porthole frames it.
#pragma once

#include "tools/datagen/image.h"

namespace datagen {

constexpr int kRocketWidth = 88;
constexpr int kRocketHeight = 116;
constexpr int kRocketLeft = 50;  // on screen, at rest
constexpr int kGroundTop = 202;

Image rocket();
Image exhaust(int frame);  // 1 to 3

}  // namespace datagen
