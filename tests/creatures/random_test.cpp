/*
 * Pins the shared generator's behaviour. Seed 1 yields a fixed list of draws, each draw matches
 * the recurrence computed here by hand, and randomMod spends exactly one draw even when its
 * modulus is zero or negative.
 */
#include "creatures/random.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(Random, SeedOneGivesTheKnownSequence) {
  seedRandom(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
  for (int value : expected) EXPECT_EQ(randomDraw(), value);
}

TEST(Random, DrawFollowsTheRecurrence) {
  // Seeds 0 and 0xFFFFFFFF exercise wraparound; the unsigned multiply and add wrap modulo 2^32,
  // just as the generator's own state does.
  const std::uint32_t seeds[] = {0u, 12345u, 0x7FFFFFFFu, 0xFFFFFFFFu};
  for (std::uint32_t seed : seeds) {
    seedRandom(seed);
    std::uint32_t state = seed;
    for (int i = 0; i < 100; ++i) {
      state = state * 214013u + 2531011u;
      // A draw is bits 16 to 30 of the new state, so it always lies in 0..32767. The next
      // assertion shows that randomState exposes the full 32-bit state.
      ASSERT_EQ(randomDraw(), static_cast<int>((state >> 16) & 32767u)) << "seed " << seed << " draw " << i;
      ASSERT_EQ(randomState(), state);
    }
  }
}

TEST(Random, ModIsTheRemainderOfOneDraw) {
  seedRandom(1);
  EXPECT_EQ(randomMod(10), 1);      // 41
  EXPECT_EQ(randomMod(1000), 467);  // 18467
  // 6333 is divisible by 3, so 6334 leaves 1.
  EXPECT_EQ(randomMod(3), 1);       // 6334
}

TEST(Random, NonPositiveModulusStillTakesOneDrawAndYieldsZero) {
  seedRandom(1);
  EXPECT_EQ(randomMod(0), 0);
  EXPECT_EQ(randomMod(-5), 0);
  // Both calls used up a draw, so the third draw comes next.
  EXPECT_EQ(randomDraw(), 6334);
}

}  // namespace
