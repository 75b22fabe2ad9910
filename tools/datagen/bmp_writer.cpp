/*
 * Flattens a picture's pixels, in their stored row order, into r, g, b bytes and passes them with
 * the width and height to the shared 24-bit bitmap encoder.
 */
#include "tools/datagen/bmp_writer.h"

#include "platform/host/file_formats/bitmap_format.h"

namespace datagen {

std::vector<std::uint8_t> encodeBmp24(const Image& image) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(image.pixels.size() * 3);
  for (const Rgb& p : image.pixels) rgb.insert(rgb.end(), {p.r, p.g, p.b});
  return file_formats::encodeBmp24(image.width, image.height, rgb);
}

}  // namespace datagen
