// A fixed-seed generator for art and noise: the same numbers on every run.
#pragma once

#include <cstdint>

namespace datagen {

class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  std::uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [0, 1).
  double unit() { return (next() >> 8) / 16777216.0; }
  // Uniform in [-1, 1).
  double signedUnit() { return unit() * 2.0 - 1.0; }
  double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

 private:
  std::uint32_t state_;
};

}  // namespace datagen
