// Small picture and sound files tests load in place of the game's data:
// 24-bit bitmaps and 8-bit PCM waves.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/file_formats/bitmap_format.h"
#include "platform/host/file_formats/byte_file.h"
#include "platform/host/file_formats/wave_format.h"

namespace testing_support {

struct Rgb {
  std::uint8_t r, g, b;
};

// pixel(x, y) gives the colour, y from the top.
template <typename PixelFn>
void writeBmp(const std::string& path, int width, int height, PixelFn pixel) {
  file_formats::Bytes rgb;
  rgb.reserve(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb c = pixel(x, y);
      rgb.insert(rgb.end(), {c.r, c.g, c.b});
    }
  }
  file_formats::writeByteFile(path, file_formats::encodeBmp24(width, height, rgb));
}

// A square tone, mono.
inline void writeWav(const std::string& path, std::uint32_t sampleRate, std::uint32_t frames) {
  file_formats::Bytes samples;
  for (std::uint32_t i = 0; i < frames; ++i) samples.push_back((i / 20) % 2 ? 200 : 56);
  file_formats::writeByteFile(path, file_formats::encodeWave({1, sampleRate, 8}, samples));
}

// A bitmap of one grey, for pictures whose pixels do not matter.
inline void writeSolidBmp(const std::string& path, int width, int height) {
  writeBmp(path, width, height, [](int, int) { return Rgb{0xC0, 0xC0, 0xC0}; });
}

}  // namespace testing_support
