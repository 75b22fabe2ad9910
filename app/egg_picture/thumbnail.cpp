/*
 * Resizes a picture to thumbnail size by nearest-pixel sampling and writes it as a PNG with
 * libpng's simplified write API.
 */
#include "app/egg_picture/thumbnail.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace egg_picture {

RgbaPicture scaleToThumbnail(const RgbaPicture& picture, int size) {
  // Sizes outside 1 to THUMBNAIL_SIZE_LIMIT are clamped to that range.
  size = std::clamp(size, 1, THUMBNAIL_SIZE_LIMIT);
  RgbaPicture out;
  const int longer = std::max(picture.width, picture.height);
  // A picture with no pixels yields an empty one.
  if (longer <= 0) return out;
  // For 100x50 at size 64: longer is 100, the output is 64x32, and output column 63 samples source
  // column 63*100/64 = 98.
  out.width = std::max(1, picture.width * size / longer);
  out.height = std::max(1, picture.height * size / longer);
  out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  for (int y = 0; y < out.height; ++y) {
    const int fromY = y * longer / size;
    for (int x = 0; x < out.width; ++x) {
      const int fromX = x * longer / size;
      std::memcpy(&out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4],
                  &picture.rgba[(static_cast<std::size_t>(fromY) * picture.width + fromX) * 4], 4);
    }
  }
  return out;
}

bool writeRgbaPng(const std::string& path, const RgbaPicture& picture) {
  if (picture.width <= 0 || picture.height <= 0) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGBA;
  const bool written =
      png_image_write_to_file(&image, path.c_str(), 0, picture.rgba.data(), picture.width * 4, nullptr) != 0;
  png_image_free(&image);
  // A partly written file is removed, so a failure leaves nothing at the path.
  if (!written) std::remove(path.c_str());
  return written;
}

}  // namespace egg_picture
