/*
 * Builds uncompressed bitmap files in memory. plainBitmapHeaders works out offsets and sizes that
 * match the pixel data, and putBitmapHeaders writes whatever the header struct states,
 * little-endian. encodeBmp24 uses both, then writes the pixel rows. Fields are written as given,
 * so a caller may state them inconsistently on purpose.
 */
#include "platform/host/file_formats/bitmap_format.h"

namespace file_formats {
namespace {
// 72 dots per inch over 0.0254 metres is about 2834.6, rounded to 2835.
constexpr std::uint32_t PIXELS_PER_METRE_AT_72_DPI = 2835;
}  // namespace

std::uint32_t bitmapRowBytes(std::int32_t width, int bitCount) {
  // Rounds a row's bits up to whole 32-bit words: width 3 at 24 bits is 72 bits, (72+31)/32 = 3
  // words, which is 12 bytes.
  return (static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(bitCount) + 31) / 32 * 4;
}

BitmapHeaders plainBitmapHeaders(std::int32_t width, std::int32_t height, std::uint16_t bitCount,
                                 std::uint32_t paletteBytes, std::uint32_t pixelBytes) {
  BitmapHeaders headers;
  // The pixels start after the 14- and 40-byte headers and any palette; infoSize keeps its default
  // of 40 here.
  headers.dataOffset = BITMAP_FILE_HEADER_BYTES + BITMAP_INFO_HEADER_BYTES + paletteBytes;
  headers.fileSize = headers.dataOffset + pixelBytes;
  headers.width = width;
  headers.height = height;
  headers.bitCount = bitCount;
  headers.sizeImage = pixelBytes;
  return headers;
}

void putBitmapHeaders(Bytes& out, const BitmapHeaders& headers) {
  out.push_back(static_cast<std::uint8_t>(headers.magic[0]));
  out.push_back(static_cast<std::uint8_t>(headers.magic[1]));
  put32(out, headers.fileSize);
  put32(out, 0);  // two reserved words
  put32(out, headers.dataOffset);
  put32(out, headers.infoSize);
  put32(out, static_cast<std::uint32_t>(headers.width));
  put32(out, static_cast<std::uint32_t>(headers.height));
  put16(out, 1);  // planes
  put16(out, headers.bitCount);
  put32(out, headers.compression);
  put32(out, headers.sizeImage);
  put32(out, PIXELS_PER_METRE_AT_72_DPI);
  put32(out, PIXELS_PER_METRE_AT_72_DPI);
  put32(out, headers.clrUsed);
  put32(out, 0);  // important colours: all
  // An info header stated larger than 40 bytes is padded with zeros, so the stated size is really
  // present.
  for (std::uint32_t i = BITMAP_INFO_HEADER_BYTES; i < headers.infoSize; ++i) out.push_back(0);
}

Bytes encodeBmp24(std::int32_t width, std::int32_t height, const Bytes& rgb) {
  const std::uint32_t rowBytes = bitmapRowBytes(width, 24);
  const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(height);
  const BitmapHeaders headers = plainBitmapHeaders(width, height, 24, 0, pixelBytes);
  Bytes out;
  out.reserve(headers.fileSize);
  putBitmapHeaders(out, headers);
  const auto rgbRowBytes = static_cast<std::size_t>(width) * 3;
  // The file stores the bottom row first, so the RGB rows are walked from the last one.
  for (std::int32_t y = height - 1; y >= 0; --y) {
    const std::uint8_t* pixel = rgb.data() + static_cast<std::size_t>(y) * rgbRowBytes;
    for (std::int32_t x = 0; x < width; ++x, pixel += 3) {
      // Bitmap pixels are stored as blue, green, red.
      out.push_back(pixel[2]);
      out.push_back(pixel[1]);
      out.push_back(pixel[0]);
    }
    // A 3-pixel row has 9 bytes of colour, then 3 zero bytes to reach 12.
    for (std::size_t pad = rgbRowBytes; pad < rowBytes; ++pad) out.push_back(0);
  }
  return out;
}

}  // namespace file_formats
