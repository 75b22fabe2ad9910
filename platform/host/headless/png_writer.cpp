#include "platform/host/headless/png_writer.h"

#include <csetjmp>
#include <cstdio>

#include <png.h>

namespace headless {

std::uint8_t widenChannel(unsigned value, int bits) {
  unsigned top = value << (8 - bits);
  return static_cast<std::uint8_t>(top | (top >> bits));
}

std::vector<std::uint8_t> screenToRgb(const host::ScreenSource& screen) {
  std::vector<std::uint8_t> rgb;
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

// libpng reports errors by longjmp; this frame holds nothing that needs
// unwinding, only C resources released on both paths.
bool encode(std::FILE* file, int width, int height, const std::uint8_t* rgb) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    png_write_row(png, rgb + static_cast<std::size_t>(y) * width * 3);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool writeRgbPng(const std::string& path, int width, int height,
                 const std::vector<std::uint8_t>& rgb) {
  if (width <= 0 || height <= 0 ||
      rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = encode(file, width, height, rgb.data());
  if (std::fclose(file) != 0) written = false;
  if (!written) std::remove(path.c_str());
  return written;
}

}  // namespace headless
