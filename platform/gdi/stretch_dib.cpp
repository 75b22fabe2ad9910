#include <cstdint>
#include <cstdlib>

#include "platform/gdi/device_context.h"
#include "platform/gdi/pixel_codec.h"

namespace win32 {

namespace {

// Largest side we accept from a header: keeps every product below in range.
constexpr LONG kMaxSide = 32768;

struct DibView {
  const std::uint8_t* bits = nullptr;
  const RGBQUAD* colours = nullptr;
  std::uint32_t colourCount = 0;
  int bitCount = 0;
  int width = 0;
  int height = 0;  // always positive
  bool topDown = false;
  std::size_t stride = 0;

  // Colour of the pixel at column x of memory row memRow.
  COLORREF colourAt(int x, int memRow) const {
    const std::uint8_t* row = bits + stride * static_cast<std::size_t>(memRow);
    if (bitCount == 24) {
      const std::uint8_t* p = row + static_cast<std::size_t>(x) * 3;
      return RGB(p[2], p[1], p[0]);
    }
    std::uint32_t index = 0;
    if (bitCount == 8) {
      index = row[x];
    } else if (bitCount == 4) {
      std::uint8_t byte = row[x >> 1];
      index = (x & 1) ? (byte & 0x0F) : (byte >> 4);
    } else {
      index = (row[x >> 3] >> (7 - (x & 7))) & 1;
    }
    if (index >= colourCount) return RGB(0, 0, 0);
    const RGBQUAD& quad = colours[index];
    return RGB(quad.rgbRed, quad.rgbGreen, quad.rgbBlue);
  }
};

bool describe(const BITMAPINFO* info, const void* bits, DibView& view) {
  if (info == nullptr || bits == nullptr) return false;
  const BITMAPINFOHEADER& header = info->bmiHeader;
  if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biCompression != BI_RGB) return false;
  int bitCount = header.biBitCount;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24) return false;
  if (header.biWidth <= 0 || header.biWidth > kMaxSide || header.biHeight == 0 ||
      header.biHeight < -kMaxSide || header.biHeight > kMaxSide) {
    return false;
  }
  view.bitCount = bitCount;
  view.width = header.biWidth;
  view.height = std::abs(header.biHeight);
  view.topDown = header.biHeight < 0;
  view.stride = ((static_cast<std::size_t>(bitCount) * view.width + 31) / 32) * 4;
  view.bits = static_cast<const std::uint8_t*>(bits);
  if (bitCount <= 8) {
    std::uint32_t count = header.biClrUsed != 0 ? header.biClrUsed : (1u << bitCount);
    view.colourCount = count > 256 ? 256 : count;
    view.colours = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const std::uint8_t*>(info) + header.biSize);
  }
  return true;
}

}  // namespace

int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSource,
                  int ySource, int sourceWidth, int sourceHeight, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop) {
  DeviceContext* context = deviceContextFrom(dc);
  DibView view;
  if (context == nullptr || usage != DIB_RGB_COLORS || rop != SRCCOPY || !describe(info, bits, view)) {
    return 0;
  }
  if (destWidth <= 0 || destHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return 0;
  // Source rows counted from the picture's top; a bottom-up DIB measures
  // ySource from its bottom edge.
  std::int64_t topRow = view.topDown ? ySource
                                     : static_cast<std::int64_t>(view.height) - ySource - sourceHeight;
  const host::PixelLayout layout = context->target.layout;
  for (int dy = 0; dy < destHeight; ++dy) {
    int y = yDest + dy;
    if (y < 0 || y >= context->target.height) continue;
    std::int64_t rowFromTop = topRow + static_cast<std::int64_t>(dy) * sourceHeight / destHeight;
    if (rowFromTop < 0 || rowFromTop >= view.height) continue;
    int memRow = view.topDown ? static_cast<int>(rowFromTop) : view.height - 1 - static_cast<int>(rowFromTop);
    std::uint16_t* out = context->row(y);
    for (int dx = 0; dx < destWidth; ++dx) {
      int x = xDest + dx;
      if (x < 0 || x >= context->target.width) continue;
      std::int64_t sx = xSource + static_cast<std::int64_t>(dx) * sourceWidth / destWidth;
      if (sx < 0 || sx >= view.width) continue;
      out[x] = colourToPixelValue(layout, view.colourAt(static_cast<int>(sx), memRow));
    }
  }
  return sourceHeight;
}

}  // namespace win32
