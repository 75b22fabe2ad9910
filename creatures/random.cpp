#include "creatures/random.h"

namespace {
std::uint32_t state = 0;
}

void seedRandom(std::uint32_t seed) { state = seed; }

int randomDraw() {
  state = state * 214013u + 2531011u;  // wraps modulo 2^32
  return static_cast<int>((state >> 16) & 32767u);
}

int randomMod(int m) {
  // A non-positive modulus is a caller error; still one draw, never a trap.
  int draw = randomDraw();
  return m > 0 ? draw % m : 0;
}

std::uint32_t randomState() { return state; }
