/*
 * Checks the genome helpers against the shared generator. Each random byte takes one draw's low
 * eight bits, and crossing two parents draws once per disagreeing bit and never otherwise. Single
 * bytes read as fixed selectors, image numbers, syllables and voice values. Every test reseeds
 * before drawing, because the generator's state is shared and the expected numbers come from seed
 * 1's known sequence.
 */
#include "creatures/genome.h"

#include <gtest/gtest.h>

#include <array>

#include "creatures/random.h"

namespace {

// Seed 1 gives 41, 18467, 6334 and 26500, so the bytes are 41, 35, 190 and 132. The second half
// compares states to show that randomGenome takes exactly one draw per byte, no more and no fewer.
TEST(RandomGenome, OneDrawPerByteLowEightBitsFirstByteFirst) {
  seedRandom(1);
  std::array<std::uint8_t, GENOME_LENGTH> bytes{};
  randomGenome(bytes.data(), GENOME_LENGTH);
  // 41, 18467, 6334, 26500 AND 255
  EXPECT_EQ(bytes[0], 41);
  EXPECT_EQ(bytes[1], 18467 & 255);
  EXPECT_EQ(bytes[2], 6334 & 255);
  EXPECT_EQ(bytes[3], 26500 & 255);
  seedRandom(1);
  for (int i = 0; i < GENOME_LENGTH; ++i) randomDraw();
  const std::uint32_t afterTwentyTwo = randomState();
  seedRandom(1);
  randomGenome(bytes.data(), GENOME_LENGTH);
  EXPECT_EQ(randomState(), afterTwentyTwo);
}

// No bit disagrees, so the child is a copy of the parent and the generator state must not move.
TEST(CrossGenomes, IdenticalParentsGiveTheSameChildWithoutDraws) {
  seedRandom(99);
  std::array<std::uint8_t, GENOME_LENGTH> parent{};
  randomGenome(parent.data(), GENOME_LENGTH);
  const std::uint32_t before = randomState();
  std::array<std::uint8_t, GENOME_LENGTH> child{};
  crossGenomes(parent.data(), parent.data(), child.data(), GENOME_LENGTH);
  EXPECT_EQ(child, parent);
  EXPECT_EQ(randomState(), before);
}

// The result is the same in both parent orders, so an odd draw sets the child's bit to 1 whichever
// parent holds the 1. Starting the child at 0xAA shows that every bit is overwritten.
TEST(CrossGenomes, DisagreeingByteTakesEightDrawsLowestBitFirst) {
  // Seed 1 draws 41, 18467, 6334, 26500, 19169, 15724, 11478, 29358:
  // odd, odd, even, even, odd, even, even, even -> bits 0, 1 and 4 set.
  const std::uint8_t expected = 0x13;
  // Both passes reseed, so each order sees the same eight draws.
  for (bool zerosFirst : {true, false}) {
    seedRandom(1);
    const std::uint8_t zeros[1] = {0x00};
    const std::uint8_t ones[1] = {0xFF};
    std::uint8_t child[1] = {0xAA};
    crossGenomes(zerosFirst ? zeros : ones, zerosFirst ? ones : zeros, child, 1);
    EXPECT_EQ(child[0], expected);
    EXPECT_EQ(randomDraw(), 26962);  // the ninth draw is next
  }
}

// The two odd draws set bits 0 and 1, so 0xA4 becomes 0xA7. The second byte agrees fully and takes
// no draw, which leaves 6334, the third draw, as the next one.
TEST(CrossGenomes, AgreeingBitsAreInheritedAndOnlyDisagreeingOnesDraw) {
  // 0b1010'0110 vs 0b1010'0101: bits 0 and 1 disagree, everything else agrees.
  seedRandom(1);  // draws 41 (odd) then 18467 (odd)
  const std::uint8_t a[2] = {0xA6, 0x3C};
  const std::uint8_t b[2] = {0xA5, 0x3C};
  std::uint8_t child[2] = {};
  crossGenomes(a, b, child, 2);
  EXPECT_EQ(child[0], 0xA7);
  EXPECT_EQ(child[1], 0x3C);
  EXPECT_EQ(randomDraw(), 6334);
}

TEST(GenomeReadings, PatternSelector) {
  struct Case {
    std::uint8_t byte3;
    int selector;
    int image;
  } cases[] = {{0, 0, 0}, {8, 0, 0}, {16, 0, 0}, {1, 1, 13}, {6, 6, 8}, {7, 7, 7}, {15, 7, 7}, {255, 7, 7}};
  for (const Case& c : cases) {
    Genome genome;
    genome[3] = c.byte3;
    EXPECT_EQ(patternSelector(genome), c.selector) << int(c.byte3);
    EXPECT_EQ(patternImageNumber(genome), c.image) << int(c.byte3);
  }
}

TEST(GenomeReadings, Syllable) {
  struct Case {
    std::uint8_t byte;
    int syllable;
  } cases[] = {{0, 0}, {19, 19}, {20, 0}, {39, 19}, {45, 5}, {255, 15}};
  for (const Case& c : cases) EXPECT_EQ(syllableOf(c.byte), c.syllable) << int(c.byte);
}

TEST(GenomeReadings, Voice) {
  struct Case {
    std::uint8_t byte20;
    int voice;
  } cases[] = {{255, 100}, {155, 0}, {0, 0}, {4, 4}, {32, 32}, {64, 64}, {0x6F, 100}};
  for (const Case& c : cases) {
    Genome genome;
    genome[20] = c.byte20;
    EXPECT_EQ(voiceValue(genome), c.voice) << int(c.byte20);
  }
}

// A copy is independent of its source, and == compares contents.
TEST(Genome, IsAPlainValue) {
  Genome a;
  a[0] = 1;
  Genome b = a;
  b[0] = 2;
  EXPECT_EQ(a[0], 1);
  EXPECT_FALSE(a == b);
  b[0] = 1;
  EXPECT_TRUE(a == b);
}

}  // namespace
