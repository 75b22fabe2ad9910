/*
 * Synthesizes three effects as 16-bit PCM from seeded noise, biquad filters and sines, so every
 * run gives the same samples. Each effect fills a double buffer, shapes it with envelopes and
 * passes it to toPcm16 with its own peak level. The two one-shot effects go through applyFades
 * first. The purr is built to loop: its length is a whole number of pulse periods, and its filters
 * are run once before recording.
 */
#include "tools/datagen/sound_effects.h"

#include <cmath>
#include <numbers>

#include "tools/datagen/dsp.h"
#include "tools/datagen/random.h"

namespace datagen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

}  // namespace

std::vector<std::int16_t> purr() {
  // 320 samples × 25 pulses = 8000 samples, which is one second at 8000 Hz.
  const std::size_t n = static_cast<std::size_t>(kPurrPeriod) * kPurrPulses;
  std::vector<double> out(n, 0.0);
  Random rng(0x9A7713u);
  Biquad body = Biquad::lowPass(kPurrRate, 260.0, 0.8);
  Biquad chest = Biquad::bandPass(kPurrRate, 110.0, 2.0);
  // Run the filters for one loop first so the loop starts in their steady state.
  for (std::size_t i = 0; i < n; ++i) {
    const double x = rng.signedUnit();
    body.process(x);
    chest.process(x);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const double x = rng.signedUnit();
    const double s = body.process(x) + 1.6 * chest.process(x);
    // Each pulse swells and dies away within its own period: zero at the seams.
    const double phase = static_cast<double>(i % kPurrPeriod) / kPurrPeriod;
    // sin² of pi*phase is zero at both ends of each period. The (1 - 0.5 phase) tilt makes the
    // pulse fade as it goes; at phase 0.5 it gives 1 × 0.75.
    const double pulse = std::pow(std::sin(std::numbers::pi * phase), 2.0) * (1.0 - 0.5 * phase);
    // Breathing in and out twice a loop.
    const double breath = 0.72 + 0.28 * std::cos(kTwoPi * 2.0 * static_cast<double>(i) / static_cast<double>(n));
    // breath ranges from 0.44 to 1.0 and completes exactly two cycles over n, so it has the same
    // value on both sides of the loop seam.
    out[i] = s * pulse * breath;
  }
  return toPcm16(out, kPurrPeakDb);
}

std::vector<std::int16_t> eggHatch() {
  const std::size_t n = kEffectRate / 2;
  std::vector<double> out(n, 0.0);
  Random rng(0xE66u);
  // Three dry cracks.
  for (double start : {0.0, 0.045, 0.08}) {
    Biquad snap = Biquad::highPass(kEffectRate, 1800.0, 0.9);
    const auto i0 = static_cast<std::size_t>(start * kEffectRate);
    // Each crack lasts at most 300 samples, about 14 ms, and decays with a 2.5 ms time constant.
    // Each crack uses a fresh filter, so no filter state carries over from the previous crack.
    for (std::size_t i = i0; i < i0 + 300 && i < n; ++i) {
      const double t = static_cast<double>(i - i0) / kEffectRate;
      out[i] += 0.9 * std::exp(-t / 0.0025) * snap.process(rng.signedUnit());
    }
  }
  // A two-note bell chime.
  const struct {
    double start, freq, level;
  } notes[] = {{0.13, 1568.0, 0.5}, {0.22, 2093.0, 0.45}};
  const double partials[][2] = {{1.0, 1.0}, {2.0, 0.4}, {2.76, 0.25}, {5.4, 0.1}};
  for (const auto& note : notes) {
    for (std::size_t i = static_cast<std::size_t>(note.start * kEffectRate); i < n; ++i) {
      const double t = static_cast<double>(i) / kEffectRate - note.start;
      // The attack is a 2 ms linear rise. Decay rate is 5 + 4 × ratio, so higher partials die
      // faster: 9/s for the fundamental and 26.6/s for 5.4.
      const double attack = std::min(1.0, t / 0.002);
      for (const auto& p : partials)
        out[i] += note.level * p[1] * attack * std::exp(-t * (5.0 + 4.0 * p[0])) * std::sin(kTwoPi * note.freq * p[0] * t);
    }
  }
  applyFades(out, 22, 440);
  return toPcm16(out, kEggPeakDb);
}

std::vector<std::int16_t> rocketLaunch() {
  const double length = 1.8;
  const auto n = static_cast<std::size_t>(length * kEffectRate);
  std::vector<double> out(n, 0.0);
  Random rng(0x20C4E7u);
  Biquad rumble = Biquad::lowPass(kEffectRate, 180.0, 0.9);
  Biquad whoosh = Biquad::bandPass(kEffectRate, 300.0, 1.4);
  double subPhase = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kEffectRate;
    const double p = t / length;
    // The whoosh band sweeps from 300 Hz to 3000 Hz (300 × 10^p) and is retuned every 64 samples.
    if ((i & 63) == 0) whoosh.retune(Biquad::bandPass(kEffectRate, 300.0 * std::pow(10.0, p), 1.4));
    const double x = rng.signedUnit();
    const double ignite = std::min(1.0, t / 0.25);
    const double away = 1.0 - std::pow(p, 3.0);  // fades as it climbs out of sight
    // Accumulating phase, rather than computing it from t, lets the frequency glide from 55 to 115
    // Hz with no jumps in the waveform.
    subPhase += kTwoPi * (55.0 + 60.0 * p) / kEffectRate;
    const double s = 2.2 * rumble.process(x) * (1.0 - 0.6 * p) + 1.1 * whoosh.process(x) * (0.3 + 0.7 * p) +
                     0.18 * std::sin(subPhase) * (1.0 - p);
    out[i] = s * ignite * away;
  }
  applyFades(out, 110, 2200);
  return toPcm16(out, kRocketPeakDb);
}

}  // namespace datagen
