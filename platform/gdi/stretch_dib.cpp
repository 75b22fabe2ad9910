/*
 * Implements StretchDIBits for a 16-bit pixel target. It checks the caller's bitmap header, maps
 * the source rectangle onto the destination by integer scaling, and writes each covered device
 * pixel in the target's layout. describe() fills a DibView with geometry, palette and channel
 * masks. Uncompressed pictures are sampled one device row at a time. RLE pictures are decoded one
 * source row at a time, and each row is spread over the device rows that sample it. Device pixels
 * outside the target, or mapped outside the source picture, are left untouched.
 */
#include <bit>
#include <cstdint>
#include <cstdlib>

#include "platform/gdi/device_context.h"
#include "platform/gdi/pixel_codec.h"
#include "platform/gdi/rle_rows.h"

namespace win32 {

namespace {

// Largest side we accept from a header: keeps every product below in range.
constexpr LONG kMaxSide = 32768;

// One channel of a 16- or 32-bit pixel, brought to 8 bits by its top bits.
struct ChannelMask {
  std::uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  // shift is the lowest set bit and bits the width from there up to the highest set bit: 0x07E0
  // gives shift 5 and bits 6.
  explicit ChannelMask(std::uint32_t m = 0) : mask(m) {
    if (m == 0) return;
    shift = std::countr_zero(m);
    bits = std::bit_width(m >> shift);
  }
  int of(std::uint32_t pixel) const {
    if (bits == 0) return 0;
    const std::uint32_t value = (pixel & mask) >> shift;
    // Wide channels drop their low bits and narrow ones shift left: a 6-bit 0x3F becomes 0xFC, and
    // a 10-bit value loses its low two bits.
    return static_cast<int>(bits >= 8 ? value >> (bits - 8) : value << (8 - bits));
  }
};

struct DibView {
  const std::uint8_t* bits = nullptr;
  std::size_t bitsSize = 0;  // compressed pictures only
  const RGBQUAD* colours = nullptr;
  std::uint32_t colourCount = 0;
  int bitCount = 0;
  DWORD compression = BI_RGB;
  int width = 0;
  int height = 0;  // always positive
  bool topDown = false;
  std::size_t stride = 0;
  ChannelMask red, green, blue;

  // Indices at or past colourCount give black instead of reading past the palette.
  COLORREF indexed(std::uint32_t index) const {
    if (index >= colourCount) return RGB(0, 0, 0);
    const RGBQUAD& quad = colours[index];
    return RGB(quad.rgbRed, quad.rgbGreen, quad.rgbBlue);
  }

  // Colour of the pixel at column x of memory row memRow.
  COLORREF colourAt(int x, int memRow) const {
    // stride is the row size rounded up to 4 bytes, and memRow counts rows in memory order.
    const std::uint8_t* row = bits + stride * static_cast<std::size_t>(memRow);
    switch (bitCount) {
      case 32: {
        const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
        // Multi-byte pixels are read little-endian, and 24-bit pixels are stored as blue, green,
        // red.
        return fromMasks(static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16)) |
                         (static_cast<std::uint32_t>(p[3]) << 24));
      }
      case 24: {
        const std::uint8_t* p = row + static_cast<std::size_t>(x) * 3;
        return RGB(p[2], p[1], p[0]);
      }
      case 16: {
        const std::uint8_t* p = row + static_cast<std::size_t>(x) * 2;
        return fromMasks(static_cast<std::uint32_t>(p[0] | (p[1] << 8)));
      }
      case 8: return indexed(row[x]);
      case 4: {
        const std::uint8_t byte = row[x >> 1];
        return indexed((x & 1) ? (byte & 0x0F) : (byte >> 4));
      }
      // The remaining depth is 1 bit, with the leftmost pixel in the byte's top bit.
      default: return indexed((row[x >> 3] >> (7 - (x & 7))) & 1);
    }
  }

  COLORREF fromMasks(std::uint32_t pixel) const { return RGB(red.of(pixel), green.of(pixel), blue.of(pixel)); }
};

bool knownKind(DWORD compression, int bitCount) {
  switch (compression) {
    case BI_RGB:
      return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
    case BI_RLE8: return bitCount == 8;
    case BI_RLE4: return bitCount == 4;
    case BI_BITFIELDS: return bitCount == 16 || bitCount == 32;
    default: return false;
  }
}

// On any rejected header it returns before touching view: null input, a short header, an unknown
// compression and depth pair, a zero or oversized side, or a top-down RLE picture.
bool describe(const BITMAPINFO* info, const void* bits, DibView& view) {
  if (info == nullptr || bits == nullptr) return false;
  const BITMAPINFOHEADER& header = info->bmiHeader;
  const int bitCount = header.biBitCount;
  if (header.biSize < sizeof(BITMAPINFOHEADER) || !knownKind(header.biCompression, bitCount)) return false;
  const bool compressed = header.biCompression == BI_RLE8 || header.biCompression == BI_RLE4;
  if (header.biWidth <= 0 || header.biWidth > kMaxSide || header.biHeight == 0 ||
      header.biHeight < -kMaxSide || header.biHeight > kMaxSide || (compressed && header.biHeight < 0)) {
    return false;
  }
  view.bitCount = bitCount;
  view.compression = header.biCompression;
  view.width = header.biWidth;
  view.height = std::abs(header.biHeight);
  view.topDown = header.biHeight < 0;
  // Rows are padded to 32 bits: 24 bits by width 5 is 120 bits, rounded up to 128, so the stride
  // is 16 bytes.
  view.stride = ((static_cast<std::size_t>(bitCount) * view.width + 31) / 32) * 4;
  view.bits = static_cast<const std::uint8_t*>(bits);
  // Only RLE decoding needs a byte limit; uncompressed reads follow width, height and stride.
  view.bitsSize = compressed ? header.biSizeImage : 0;
  const auto* afterHeader = reinterpret_cast<const std::uint8_t*>(info) + header.biSize;
  if (bitCount <= 8) {
    // biClrUsed 0 means the full 2^bitCount palette, and larger counts are cut to 256. The palette
    // starts biSize bytes after the header's start.
    std::uint32_t count = header.biClrUsed != 0 ? header.biClrUsed : (1u << bitCount);
    view.colourCount = count > 256 ? 256 : count;
    view.colours = reinterpret_cast<const RGBQUAD*>(afterHeader);
  } else if (header.biCompression == BI_BITFIELDS) {
    // Right after the 40 bytes: behind a short header, or inside a longer one.
    const auto* masks = reinterpret_cast<const std::uint8_t*>(info) + sizeof(BITMAPINFOHEADER);
    auto mask = [masks](int i) {
      const std::uint8_t* p = masks + 4 * i;
      return static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16)) | (static_cast<std::uint32_t>(p[3]) << 24);
    };
    view.red = ChannelMask(mask(0));
    view.green = ChannelMask(mask(1));
    view.blue = ChannelMask(mask(2));
  } else if (bitCount == 16) {
    // 16-bit BI_RGB is 5-5-5 and 32-bit BI_RGB is 8-8-8, with the top byte ignored.
    view.red = ChannelMask(0x7C00);
    view.green = ChannelMask(0x03E0);
    view.blue = ChannelMask(0x001F);
  } else if (bitCount == 32) {
    view.red = ChannelMask(0xFF0000);
    view.green = ChannelMask(0x00FF00);
    view.blue = ChannelMask(0x0000FF);
  }
  return true;
}

// Where the source rectangle goes on the device.
struct Placement {
  int xDest, yDest, destWidth, destHeight;
  int xSource, sourceWidth, sourceHeight;
  std::int64_t topRow;  // first source row, counted from the picture's top
};

// Draws device row y from one source row; column(sx, colour) says whether
// that source column has a pixel, and which.
template <typename Column>
void drawRow(const DeviceContext& context, const Placement& place, int sourceWidth, int y, Column column) {
  std::uint16_t* out = context.row(y);
  const host::PixelLayout layout = context.target.layout;
  for (int dx = 0; dx < place.destWidth; ++dx) {
    const int x = place.xDest + dx;
    if (x < 0 || x >= context.target.width) continue;
    // Each device column samples the source column at or before it: width 3 stretched to 6 gives
    // 0, 0, 1, 1, 2, 2. The 64-bit product keeps dx * sourceWidth in range.
    const std::int64_t sx = place.xSource + static_cast<std::int64_t>(dx) * place.sourceWidth / place.destWidth;
    if (sx < 0 || sx >= sourceWidth) continue;
    COLORREF colour = 0;
    // When column reports no pixel, the device pixel keeps its colour.
    if (column(static_cast<int>(sx), colour)) out[x] = colourToPixelValue(layout, colour);
  }
}

void drawUncompressed(const DeviceContext& context, const Placement& place, const DibView& view) {
  for (int dy = 0; dy < place.destHeight; ++dy) {
    const int y = place.yDest + dy;
    if (y < 0 || y >= context.target.height) continue;
    const std::int64_t rowFromTop = place.topRow + static_cast<std::int64_t>(dy) * place.sourceHeight / place.destHeight;
    if (rowFromTop < 0 || rowFromTop >= view.height) continue;
    // Bottom-up pictures store the top row last: with height 10, row 0 from the top is memory row
    // 9.
    const int memRow = view.topDown ? static_cast<int>(rowFromTop) : view.height - 1 - static_cast<int>(rowFromTop);
    drawRow(context, place, view.width, y, [&](int sx, COLORREF& colour) {
      colour = view.colourAt(sx, memRow);
      return true;
    });
  }
}

// Row by row as the stream gives them; pixels the stream skips are left as
// they were on the device.
void drawCompressed(const DeviceContext& context, const Placement& place, const DibView& view) {
  decodeRleRows(view.bits, view.bitsSize, view.bitCount, view.width, view.height, [&](const RleRow& row) {
    // The device rows whose source row this is: the inverse of the uncompressed mapping.
    const std::int64_t k = static_cast<std::int64_t>(view.height - 1 - row.fromBottom) - place.topRow;
    if (k < 0 || k >= place.sourceHeight) return;
    // The device rows whose dy * sourceHeight / destHeight equals k run from ceil(k * dH / sH) up
    // to ceil((k + 1) * dH / sH), exclusive. With sH 2 and dH 3, k 0 gives dy 0 and 1, and k 1
    // gives dy 2.
    const std::int64_t first = (k * place.destHeight + place.sourceHeight - 1) / place.sourceHeight;
    const std::int64_t last = ((k + 1) * place.destHeight + place.sourceHeight - 1) / place.sourceHeight;
    for (std::int64_t dy = first; dy < last; ++dy) {
      const std::int64_t y = place.yDest + dy;
      if (y < 0 || y >= context.target.height) continue;
      drawRow(context, place, view.width, static_cast<int>(y), [&](int sx, COLORREF& colour) {
        // Pixels the stream skipped draw nothing.
        if (row.written[sx] == 0) return false;
        colour = view.indexed(row.indices[sx]);
        return true;
      });
    }
  });
}

}  // namespace

int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSource,
                  int ySource, int sourceWidth, int sourceHeight, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop) {
  DeviceContext* context = deviceContextFrom(dc);
  DibView view;
  // Only plain copies with RGB palettes are drawn. Any other usage or raster operation, or a
  // header describe() rejects, draws nothing and returns 0.
  if (context == nullptr || usage != DIB_RGB_COLORS || rop != SRCCOPY || !describe(info, bits, view)) {
    return 0;
  }
  if (destWidth <= 0 || destHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return 0;
  // Source rows counted from the picture's top; a bottom-up DIB measures
  // ySource from its bottom edge.
  const std::int64_t topRow = view.topDown ? ySource
                                           : static_cast<std::int64_t>(view.height) - ySource - sourceHeight;
  // For a bottom-up picture of height 100, ySource 10 and sourceHeight 20 give topRow 70. Rows 70
  // to 89 from the top are rows 10 to 29 from the bottom; out-of-range rows are skipped later, row
  // by row.
  const Placement place{xDest, yDest, destWidth, destHeight, xSource, sourceWidth, sourceHeight, topRow};
  if (view.compression == BI_RLE8 || view.compression == BI_RLE4) {
    drawCompressed(*context, place, view);
  } else {
    drawUncompressed(*context, place, view);
  }
  // Success returns sourceHeight, however much of the rectangle fell inside the picture or target.
  return sourceHeight;
}

}  // namespace win32
