// A stopped voice does not fall silent mid-wave, which clicks: it goes on
// sounding from where it stopped for a few milliseconds while its level
// falls to nothing. The buffer already reports itself stopped meanwhile.
#pragma once

#include "platform/dsound/voice.h"

namespace dsound {

constexpr int kFadeOutMilliseconds = 5;

// The voice stops now; a playing one leaves a fading tail. The caller holds
// the mixer's mutex; outputRate 0 (no output yet) needs no tail.
void stopWithFadeOut(Voice& voice, int outputRate);

// Adds `frames` stereo frames of the voice's tail, if it has one, to the
// accumulator. `scratch` holds 2 * frames floats.
void mixFadeOut(Voice& voice, float* accumulator, float* scratch, int frames, int outputRate);

}  // namespace dsound
