/*
 * Turns attenuation levels into linear gains: -2000 gives 10^-1 = 0.1, and a pan of +2000 leaves
 * the right channel at 1 and the left at 0.1.
 */
#include "platform/dsound/gain.h"

#include <cmath>

#include "platform/dsound/dsound.h"

namespace dsound {

float gainFromLevel(win32::LONG level) {
  if (level <= DSBVOLUME_MIN) return 0.0f;
  if (level >= 0) return 1.0f;
  return static_cast<float>(std::pow(10.0, static_cast<double>(level) / 2000.0));
}

PanGains gainsFromPan(win32::LONG pan) {
  PanGains gains;
  if (pan < 0) gains.right = gainFromLevel(pan);
  if (pan > 0) gains.left = gainFromLevel(-pan);
  return gains;
}

}  // namespace dsound
