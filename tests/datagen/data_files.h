// Helpers for the data tests: reading files, and small independent parsers
// for the two formats the generator writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace datagen_test {

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path);
std::vector<std::string> fileNames(const std::filesystem::path& dir);

// Runs the generator into dir; true on exit status 0.
bool runGenerator(const std::filesystem::path& dir);

std::filesystem::path repoData();

// Every file the game loads from dat/, sorted.
std::vector<std::string> expectedNames();

struct Bmp {
  bool valid = false;
  int width = 0;
  int height = 0;
  int bits = 0;
  std::vector<std::uint8_t> rgb;  // top row first, 3 bytes a pixel
  std::uint8_t r(int x, int y) const { return rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
  std::uint8_t g(int x, int y) const { return rgb[(static_cast<std::size_t>(y) * width + x) * 3 + 1]; }
  std::uint8_t b(int x, int y) const { return rgb[(static_cast<std::size_t>(y) * width + x) * 3 + 2]; }
  bool black(int x, int y) const { return r(x, y) == 0 && g(x, y) == 0 && b(x, y) == 0; }
};

Bmp parseBmp(const std::vector<std::uint8_t>& bytes);

struct Wav {
  bool valid = false;
  int rate = 0;
  int channels = 0;
  int bits = 0;
  std::uint32_t fmtSize = 0;
  std::vector<std::int16_t> samples;
  double milliseconds() const { return rate ? samples.size() * 1000.0 / rate : 0.0; }
};

Wav parseWav(const std::vector<std::uint8_t>& bytes);

}  // namespace datagen_test
