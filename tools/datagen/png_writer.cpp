/*
 * Encodes an RGBA image as PNG bytes held in memory. libpng writes through a callback that appends
 * to a local vector rather than to a file. Any libpng error jumps back to the setjmp point, which
 * destroys both structs and returns an empty vector.
 */
#include "tools/datagen/png_writer.h"

#include <csetjmp>

#include <png.h>

namespace datagen {
namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  // The io pointer is the vector registered with png_set_write_fn in encodePngRgba.
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void noFlush(png_structp) {}

}  // namespace

std::vector<std::uint8_t> encodePngRgba(const RgbaImage& image) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return {};
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, &appendBytes, &noFlush);
  // Uses the highest zlib level, which gives the smallest file and the slowest encode.
  png_set_compression_level(png, 9);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    // Each row starts at y * width * 4 bytes, so rgba must be packed at four bytes per pixel with
    // no padding between rows.
    png_write_row(png, image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace datagen
