// The other sounds: the looping purr, the egg's crack and chime, and the
// rocket's rising whoosh.
#pragma once

#include <cstdint>
#include <vector>

namespace datagen {

constexpr int kPurrRate = 8000;
constexpr int kPurrPeriod = 320;  // 25 pulses a second
constexpr int kPurrPulses = 25;
constexpr int kEffectRate = 22050;

// Peak levels in dBFS. The game plays every buffer at full volume and sums
// them, so each file leaves room for the others: the purr sits under the
// talk, and the egg and the rocket stand a little above it.
constexpr double kPurrPeakDb = -12.0;
constexpr double kEggPeakDb = -8.0;
constexpr double kRocketPeakDb = -8.0;

// An exact number of pulses, starting and ending at silence, so it loops
// without a click at any playback rate.
std::vector<std::int16_t> purr();
std::vector<std::int16_t> eggHatch();
std::vector<std::int16_t> rocketLaunch();

}  // namespace datagen
