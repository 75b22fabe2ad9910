// Uncompressed Windows bitmaps: the file and info headers as stated, and
// whole 24-bit pictures.
#pragma once

#include <cstdint>

#include "platform/host/file_formats/little_endian.h"

namespace file_formats {

constexpr std::uint32_t BITMAP_FILE_HEADER_BYTES = 14;
constexpr std::uint32_t BITMAP_INFO_HEADER_BYTES = 40;

// Every field as the file states it, so a writer can also state it wrongly.
struct BitmapHeaders {
  const char* magic = "BM";
  std::uint32_t fileSize = 0;
  std::uint32_t dataOffset = 0;
  std::uint32_t infoSize = BITMAP_INFO_HEADER_BYTES;  // past 40 bytes: zeros
  std::int32_t width = 0;
  std::int32_t height = 0;  // positive: bottom-up
  std::uint16_t bitCount = 24;
  std::uint32_t compression = 0;
  std::uint32_t sizeImage = 0;
  std::uint32_t clrUsed = 0;
};

// A row's bytes, padded to four.
std::uint32_t bitmapRowBytes(std::int32_t width, int bitCount);

// Headers that agree with a palette and pixel bytes following them.
BitmapHeaders plainBitmapHeaders(std::int32_t width, std::int32_t height, std::uint16_t bitCount,
                                 std::uint32_t paletteBytes, std::uint32_t pixelBytes);

// Writes at least 54 bytes: the file header and a 40-byte info header,
// padded with zeros to infoSize.
void putBitmapHeaders(Bytes& out, const BitmapHeaders& headers);

// A bottom-up 24-bit bitmap of width * height RGB triples, top row first.
Bytes encodeBmp24(std::int32_t width, std::int32_t height, const Bytes& rgb);

}  // namespace file_formats
