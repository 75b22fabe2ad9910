/*
 * Holds a two-pole filter and the last steps applied to a synthesized signal. The three factory
 * functions compute normalised coefficients from a shared prewarp, process runs one sample through
 * the filter while keeping two samples of input and output history, and retune swaps coefficients
 * without clearing that history. applyFades shapes the ends of a signal, and toPcm16 normalises
 * its peak and rounds it to 16-bit samples.
 */
#include "tools/datagen/dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace datagen {
namespace {

struct Prewarp {
  double cosw, alpha;
};

Prewarp prewarp(double sampleRate, double frequency, double q) {
  // The frequency as an angle per sample: 1000 Hz at 44100 Hz gives about 0.1425 radians. alpha
  // shrinks as q grows, narrowing the response.
  const double w = 2.0 * std::numbers::pi * frequency / sampleRate;
  return {std::cos(w), std::sin(w) / (2.0 * q)};
}

}  // namespace

Biquad Biquad::lowPass(double sampleRate, double cutoff, double q) {
  const auto [cosw, alpha] = prewarp(sampleRate, cutoff, q);
  // Every coefficient is divided by a0 so that process can treat the output coefficient as 1.
  const double a0 = 1.0 + alpha;
  Biquad f;
  f.b0_ = (1.0 - cosw) / 2.0 / a0;
  f.b1_ = (1.0 - cosw) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2.0 * cosw / a0;
  f.a2_ = (1.0 - alpha) / a0;
  return f;
}

Biquad Biquad::highPass(double sampleRate, double cutoff, double q) {
  const auto [cosw, alpha] = prewarp(sampleRate, cutoff, q);
  const double a0 = 1.0 + alpha;
  Biquad f;
  f.b0_ = (1.0 + cosw) / 2.0 / a0;
  f.b1_ = -(1.0 + cosw) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2.0 * cosw / a0;
  f.a2_ = (1.0 - alpha) / a0;
  return f;
}

Biquad Biquad::bandPass(double sampleRate, double centre, double q) {
  const auto [cosw, alpha] = prewarp(sampleRate, centre, q);
  const double a0 = 1.0 + alpha;
  Biquad f;
  f.b0_ = alpha / a0;
  f.b1_ = 0.0;
  f.b2_ = -alpha / a0;
  f.a1_ = -2.0 * cosw / a0;
  f.a2_ = (1.0 - alpha) / a0;
  return f;
}

// Direct form I: the output uses the two previous inputs and outputs, then the history shifts one
// step.
double Biquad::process(double x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

void applyFades(std::vector<double>& signal, std::size_t in, std::size_t out) {
  const std::size_t n = signal.size();
  // The gain rises from 0 at the first sample; with in = 4 the factors are 0, 0.146, 0.5 and
  // 0.854. When in is 0 the loop does not run, so there is no division by zero.
  for (std::size_t i = 0; i < in && i < n; ++i)
    signal[i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / static_cast<double>(in));
  // Mirrored from the end, so the last sample is multiplied by 0.
  for (std::size_t i = 0; i < out && i < n; ++i)
    signal[n - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / static_cast<double>(out));
}

std::vector<std::int16_t> toPcm16(const std::vector<double>& signal, double peakDb) {
  double peak = 0.0;
  for (double s : signal) peak = std::max(peak, std::abs(s));
  // At peakDb = -1 the target is about 29204; at 0 it is 32767.
  const double target = 32767.0 * std::pow(10.0, peakDb / 20.0);
  // An all-zero or empty signal gets gain 0 and comes out as zeros.
  const double gain = peak > 0.0 ? target / peak : 0.0;
  std::vector<std::int16_t> out;
  out.reserve(signal.size());
  // Clamped to plus or minus 32767, so -32768 is never produced.
  for (double s : signal) out.push_back(static_cast<std::int16_t>(std::clamp(std::lround(s * gain), -32767L, 32767L)));
  return out;
}

}  // namespace datagen
