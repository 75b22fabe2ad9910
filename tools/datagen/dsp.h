// Small signal helpers for the synthesized sounds: a two-pole filter, fades
// and the final scaling to 16-bit samples.
#pragma once

#include <cstdint>
#include <vector>

namespace datagen {

// A biquad section (RBJ cookbook forms).
class Biquad {
 public:
  static Biquad lowPass(double sampleRate, double cutoff, double q);
  static Biquad bandPass(double sampleRate, double centre, double q);
  static Biquad highPass(double sampleRate, double cutoff, double q);
  double process(double x);
  // Changes the response but keeps the filter's memory, for sweeps.
  void retune(const Biquad& other) {
    b0_ = other.b0_, b1_ = other.b1_, b2_ = other.b2_, a1_ = other.a1_, a2_ = other.a2_;
  }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Raised-cosine fade in over the first `in` samples and out over the last `out`.
void applyFades(std::vector<double>& signal, std::size_t in, std::size_t out);

// Scales the peak to `peakDb` dBFS and rounds to 16-bit samples.
std::vector<std::int16_t> toPcm16(const std::vector<double>& signal, double peakDb);

}  // namespace datagen
