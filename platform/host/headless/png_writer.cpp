/*
 * Turns the screen's 16-bit pixels into 8-bit RGB and writes them as a PNG with one IHDR for 8-bit
 * truecolour, one IDAT holding every row as a single zlib stream, and an empty IEND. Each chunk is
 * its data length, type, data, and a CRC-32 over type and data.
 */
#include "platform/host/headless/png_writer.h"

#include <cstdio>

#include <zlib.h>

namespace headless {

// Moves the value to the top of a byte and fills the low bits with its own high bits: 5-bit 16
// gives 128 | 4 = 132, 6-bit 32 gives 128 | 2 = 130.
std::uint8_t widenChannel(unsigned value, int bits) {
  unsigned top = value << (8 - bits);
  return static_cast<std::uint8_t>(top | (top >> bits));
}

std::vector<std::uint8_t> screenToRgb(const host::ScreenSource& screen) {
  std::vector<std::uint8_t> rgb;
  // The pitch must hold width 16-bit pixels; rows are read pitchBytes apart, so padding at a row's
  // end is skipped.
  if (screen.pixels == nullptr || screen.width <= 0 || screen.height <= 0 ||
      screen.pitchBytes < screen.width * 2) {
    return rgb;
  }
  bool is565 = screen.layout == host::PixelLayout::Rgb565;
  rgb.reserve(static_cast<std::size_t>(screen.width) * screen.height * 3);
  const auto* base = reinterpret_cast<const std::uint8_t*>(screen.pixels);
  for (int y = 0; y < screen.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint16_t*>(
        base + static_cast<std::ptrdiff_t>(y) * screen.pitchBytes);
    for (int x = 0; x < screen.width; ++x) {
      unsigned pixel = row[x];
      // 565 has red in bits 15-11 and green in 10-5; 555 has red in 14-10 and green in 9-5, and
      // its top bit is ignored. Blue is bits 4-0 in both.
      if (is565) {
        rgb.push_back(widenChannel((pixel >> 11) & 0x1F, 5));
        rgb.push_back(widenChannel((pixel >> 5) & 0x3F, 6));
      } else {
        rgb.push_back(widenChannel((pixel >> 10) & 0x1F, 5));
        rgb.push_back(widenChannel((pixel >> 5) & 0x1F, 5));
      }
      rgb.push_back(widenChannel(pixel & 0x1F, 5));
    }
  }
  return rgb;
}

namespace {

void putBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The length counts only the data; the CRC covers type and data but not the length.
void putChunk(std::string& out, const char* type, const std::string& data) {
  putBigEndian(out, static_cast<std::uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  out += body;
  uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  putBigEndian(out, static_cast<std::uint32_t>(crc));
}

// Rows without filtering (each row led by filter byte 0), one zlib stream.
bool encode(int width, int height, const std::uint8_t* rgb, std::string& png) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
  std::vector<std::uint8_t> raw;
  raw.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    const std::uint8_t* row = rgb + static_cast<std::size_t>(y) * rowBytes;
    raw.insert(raw.end(), row, row + rowBytes);
  }
  // compressBound gives room for the worst case, so compress2 never runs out of space; the string
  // is cut to the real size after. A 640 by 480 screen gives (1920 + 1) * 480 = 922080 raw bytes.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, raw.data(),
                static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK) {
    return false;
  }
  packed.resize(packedSize);

  std::string header;
  putBigEndian(header, static_cast<std::uint32_t>(width));
  putBigEndian(header, static_cast<std::uint32_t>(height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
  png = "\x89PNG\r\n\x1a\n";
  putChunk(png, "IHDR", header);
  putChunk(png, "IDAT", packed);
  putChunk(png, "IEND", "");
  return true;
}

}  // namespace

// Rejects a buffer that is not exactly width * height * 3 bytes. A failed write or close removes
// the file.
bool writeRgbPng(const std::string& path, int width, int height,
                 const std::vector<std::uint8_t>& rgb) {
  if (width <= 0 || height <= 0 ||
      rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
    return false;
  }
  std::string png;
  if (!encode(width, height, rgb.data(), png)) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  if (std::fclose(file) != 0) written = false;
  if (!written) std::remove(path.c_str());
  return written;
}

}  // namespace headless
