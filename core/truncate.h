// Play-field floats become integers by truncation toward zero. Values beyond
// the 32-bit range (or NaN, from a damaged file) are clamped instead of
// overflowing the conversion.
#pragma once

#include <cmath>
#include <cstdint>

inline std::int32_t truncateToInt(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return INT32_MAX;
  if (value < -2147483648.0f) return INT32_MIN;
  return static_cast<std::int32_t>(value);
}
