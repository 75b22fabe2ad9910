/*
 * Makes genomes from the shared random generator and reads fields out of them; crossing keeps
 * every bit the parents share and draws a coin for each bit where they differ.
 */
#include "creatures/genome.h"

#include "creatures/random.h"

void randomGenome(std::uint8_t* buffer, int length) {
  // One draw per byte, keeping only its low eight bits.
  for (int i = 0; i < length; ++i) buffer[i] = static_cast<std::uint8_t>(randomDraw() & 255);
}

void crossGenomes(const std::uint8_t* first, const std::uint8_t* second, std::uint8_t* child, int length) {
  for (int i = 0; i < length; ++i) {
    std::uint8_t byte = 0;
    for (int bit = 0; bit < 8; ++bit) {
      const std::uint8_t mask = static_cast<std::uint8_t>(1u << bit);
      if ((first[i] & mask) == (second[i] & mask)) {
        byte |= first[i] & mask;
      } else if (randomDraw() & 1) {
        // Only disagreeing bits cost a draw: a fair coin from its lowest bit.
        byte |= mask;
      }
    }
    child[i] = byte;
  }
}

int patternSelector(const Genome& genome) { return genome[3] & 7; }

int patternImageNumber(const Genome& genome) {
  const int n = patternSelector(genome);
  // Selector 0 means no pattern; otherwise 1 gives image 13 and 7 gives image 7.
  return n == 0 ? 0 : 14 - n;
}

int syllableOf(std::uint8_t byte) { return byte % 20; }

int voiceValue(const Genome& genome) { return genome[20] & 100; }
