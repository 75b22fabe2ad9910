// Finds a seed whose next draws satisfy a test's need, using the generator itself.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "creatures/random.h"

namespace creature_test {

inline std::vector<int> peekDraws(std::uint32_t seed, int count) {
  seedRandom(seed);
  std::vector<int> draws;
  for (int i = 0; i < count; ++i) draws.push_back(randomDraw());
  return draws;
}

// Seeds the generator with the first seed whose next `count` draws pass `wanted`.
inline std::uint32_t seedWhere(int count, const std::function<bool(const std::vector<int>&)>& wanted) {
  for (std::uint32_t seed = 1; seed < 1000000; ++seed) {
    if (wanted(peekDraws(seed, count))) {
      seedRandom(seed);
      return seed;
    }
  }
  return 0;
}

}  // namespace creature_test
