// PNG files read back as straight RGBA, for comparing pictures.
#pragma once

#include <png.h>

#include <cstring>
#include <optional>
#include <string>

#include "app/egg_picture/egg_picture.h"

namespace egg_picture_test {

inline std::optional<egg_picture::RgbaPicture> readPng(const std::string& path) {
  png_image image;
  // The simplified libpng interface needs a zeroed png_image with its version set before reading.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  // Asks libpng to convert whatever the file stores into 8-bit RGBA.
  image.format = PNG_FORMAT_RGBA;
  egg_picture::RgbaPicture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  // For RGBA this is width times height times 4 bytes.
  picture.rgba.resize(PNG_IMAGE_SIZE(image));
  // A stride of 0 lets libpng use the natural row length; on failure the image is freed here
  // before returning.
  if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return picture;
}

}  // namespace egg_picture_test
