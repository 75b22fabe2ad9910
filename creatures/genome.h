// The 22-byte genome: colours, pattern, three phrases and voice.
#pragma once

#include <array>
#include <cstdint>

constexpr int GENOME_LENGTH = 22;

struct Genome {
  std::array<std::uint8_t, GENOME_LENGTH> bytes{};
  std::uint8_t& operator[](int i) { return bytes[static_cast<std::size_t>(i)]; }
  std::uint8_t operator[](int i) const { return bytes[static_cast<std::size_t>(i)]; }
  bool operator==(const Genome&) const = default;
};

void randomGenome(std::uint8_t* buffer, int length);
void crossGenomes(const std::uint8_t* first, const std::uint8_t* second, std::uint8_t* child, int length);

// Readings of the byte map.
int patternSelector(const Genome& genome);     // byte 3 AND 7
int patternImageNumber(const Genome& genome);  // 14 - n, or 0 for no pattern
int syllableOf(std::uint8_t byte);             // byte mod 20
int voiceValue(const Genome& genome);          // byte 20 AND 100
