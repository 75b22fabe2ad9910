// Writers for the small picture and sound files tests load in place of the
// game's data: 24-bit bitmaps and 8-bit PCM waves.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {


struct Rgb {
  std::uint8_t r, g, b;
};

inline void putLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A 24-bit bottom-up Windows bitmap; pixel(x, y) gives the colour, y from the top.
template <typename PixelFn>
void writeBmp(const std::string& path, int width, int height, PixelFn pixel) {
  const int rowBytes = (width * 3 + 3) & ~3;
  const auto imageSize = static_cast<std::uint32_t>(rowBytes * height);
  std::vector<std::uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  putLe(out, 54 + imageSize, 4);
  putLe(out, 0, 4);
  putLe(out, 54, 4);
  putLe(out, 40, 4);
  putLe(out, static_cast<std::uint32_t>(width), 4);
  putLe(out, static_cast<std::uint32_t>(height), 4);
  putLe(out, 1, 2);
  putLe(out, 24, 2);
  putLe(out, 0, 4);
  putLe(out, imageSize, 4);
  putLe(out, 2835, 4);
  putLe(out, 2835, 4);
  putLe(out, 0, 4);
  putLe(out, 0, 4);
  for (int row = height - 1; row >= 0; --row) {
    int written = 0;
    for (int col = 0; col < width; ++col, written += 3) {
      const Rgb c = pixel(col, row);
      out.push_back(c.b);
      out.push_back(c.g);
      out.push_back(c.r);
    }
    for (; written < rowBytes; ++written) out.push_back(0);
  }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.data()),
                                              static_cast<std::streamsize>(out.size()));
}

// An 8-bit mono PCM wave of a square tone.
inline void writeWav(const std::string& path, std::uint32_t sampleRate, std::uint32_t frames) {
  std::vector<std::uint8_t> out;
  auto tag = [&](const char* id) { out.insert(out.end(), id, id + 4); };
  tag("RIFF");
  putLe(out, 36 + frames, 4);
  tag("WAVE");
  tag("fmt ");
  putLe(out, 16, 4);
  putLe(out, 1, 2);
  putLe(out, 1, 2);
  putLe(out, sampleRate, 4);
  putLe(out, sampleRate, 4);
  putLe(out, 1, 2);
  putLe(out, 8, 2);
  tag("data");
  putLe(out, frames, 4);
  for (std::uint32_t i = 0; i < frames; ++i) out.push_back((i / 20) % 2 ? 200 : 56);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.data()),
                                              static_cast<std::streamsize>(out.size()));
}


// A bitmap of one grey, for pictures whose pixels do not matter.
inline void writeSolidBmp(const std::string& path, int width, int height) {
  writeBmp(path, width, height, [](int, int) { return Rgb{0xC0, 0xC0, 0xC0}; });
}

}  // namespace testing_support
