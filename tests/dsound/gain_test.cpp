/*
 * Checks the gain law against fixed tables. gainFromLevel turns a level in hundredths of a decibel
 * into a linear factor, and gainsFromPan turns a pan into a pair of channel factors where only the
 * far channel loses level.
 */
#include <gtest/gtest.h>

#include "platform/dsound/dsound.h"
#include "platform/dsound/gain.h"

namespace {

using namespace dsound;

struct LevelCase {
  LONG level;
  float gain;
  float tolerance;
};

// Each level L should give 10^(L/2000): -2000 is -20 dB, so 0.1, and -600 gives about 0.501. The
// tolerance shrinks with the expected gain, and -10000 must give exactly 0.
TEST(GainLaw, LevelsInHundredthsOfADecibel) {
  const LevelCase cases[] = {
      {0, 1.0f, 0.0f},       {-600, 0.501f, 0.002f}, {-2000, 0.1f, 0.0001f},
      {-4000, 0.01f, 1e-5f}, {-10000, 0.0f, 0.0f},
  };
  for (const LevelCase& c : cases) {
    EXPECT_NEAR(gainFromLevel(c.level), c.gain, c.tolerance) << "level " << c.level;
  }
}

// A pan of -2000 cuts the right channel by 20 dB to 0.1 and leaves the left at 1, and +2000
// mirrors it. The extremes silence the far channel completely.
TEST(GainLaw, PanAttenuatesOnlyTheFarChannel) {
  struct PanCase {
    LONG pan;
    float left;
    float right;
  };
  const PanCase cases[] = {
      {DSBPAN_CENTER, 1.0f, 1.0f},
      {-2000, 1.0f, 0.1f},
      {2000, 0.1f, 1.0f},
      {DSBPAN_LEFT, 1.0f, 0.0f},
      {DSBPAN_RIGHT, 0.0f, 1.0f},
  };
  for (const PanCase& c : cases) {
    const PanGains gains = gainsFromPan(c.pan);
    EXPECT_NEAR(gains.left, c.left, 1e-4f) << "pan " << c.pan;
    EXPECT_NEAR(gains.right, c.right, 1e-4f) << "pan " << c.pan;
  }
}

}  // namespace
