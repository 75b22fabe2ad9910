// Writes small solid-colour 24-bit bitmaps, so a test world has pictures of
// known sizes without the game's data.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace playfield_test {

inline void putLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline void writeSolidBmp(const std::string& path, int width, int height) {
  int rowBytes = (width * 3 + 3) & ~3;
  std::uint32_t imageSize = static_cast<std::uint32_t>(rowBytes * height);
  std::vector<std::uint8_t> file;
  file.push_back('B');
  file.push_back('M');
  putLittle(file, 54 + imageSize, 4);
  putLittle(file, 0, 4);
  putLittle(file, 54, 4);
  putLittle(file, 40, 4);
  putLittle(file, static_cast<std::uint32_t>(width), 4);
  putLittle(file, static_cast<std::uint32_t>(height), 4);
  putLittle(file, 1, 2);
  putLittle(file, 24, 2);
  putLittle(file, 0, 4);
  putLittle(file, imageSize, 4);
  putLittle(file, 2835, 4);
  putLittle(file, 2835, 4);
  putLittle(file, 0, 4);
  putLittle(file, 0, 4);
  file.insert(file.end(), imageSize, 0xC0);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                              static_cast<std::streamsize>(file.size()));
}

}  // namespace playfield_test
