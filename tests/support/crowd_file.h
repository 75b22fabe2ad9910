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

// Where the creatures stand: spread along the three ground lines, stacked in
// ten piles on them, or on ground lines at any height of the field.
enum class CrowdLayout { Spread, Stacked, AnyHeight };

inline void writeCrowd(const std::filesystem::path& file, int creatures, std::uint32_t seed = 12345,
                       CrowdLayout layout = CrowdLayout::Spread) {
  constexpr int GENOME_BYTES = 22;
  std::mt19937 random(seed);
  const int grounds[] = {GROUND_TOP, GROUND_MIDDLE, GROUND_BOTTOM};
  std::ofstream out(file);
  for (int i = 0; i < creatures; ++i) {
    const unsigned draw = random() % 580;
    const double x = 30.0 + (layout == CrowdLayout::Stacked ? (draw % 10) * 58.0 : static_cast<double>(draw));
    const int ground = layout == CrowdLayout::AnyHeight ? 40 + static_cast<int>(random() % 400) : grounds[i % 3];
    char line[64];
    std::snprintf(line, sizeof line, "1\n%f %d\n", x, ground);
    out << line;
    for (int b = 0; b < GENOME_BYTES; ++b) out << std::hex << (random() & 0xff) << ' ';
    out << std::dec << '\n';
  }
  out << "0\n";
}

}  // namespace testing_support
