// DirectSound levels: hundredths of a decibel of attenuation.
#pragma once

#include "platform/win32/types.h"

namespace dsound {

// 10^(level / 2000); the floor of -10000 is true silence.
float gainFromLevel(win32::LONG level);

struct PanGains {
  float left = 1.0f;
  float right = 1.0f;
};

// Pan attenuates only the far channel; centre leaves both at full gain.
PanGains gainsFromPan(win32::LONG pan);

}  // namespace dsound
