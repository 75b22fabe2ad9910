// A population file far larger than play starts with: N creatures spread
// over the three ground lines, with random genomes from a fixed seed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "playfield/world_state.h"

namespace testing_support {

inline void writeCrowd(const std::filesystem::path& file, int creatures, std::uint32_t seed = 12345) {
  constexpr int GENOME_BYTES = 22;
  std::mt19937 random(seed);
  const int grounds[] = {GROUND_TOP, GROUND_MIDDLE, GROUND_BOTTOM};
  std::ofstream out(file);
  for (int i = 0; i < creatures; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "1\n%f %d\n", 30.0 + static_cast<double>(random() % 580), grounds[i % 3]);
    out << line;
    for (int b = 0; b < GENOME_BYTES; ++b) out << std::hex << (random() & 0xff) << ' ';
    out << std::dec << '\n';
  }
  out << "0\n";
}

}  // namespace testing_support
