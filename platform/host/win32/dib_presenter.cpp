// Presentation: the 16-bit frame goes to the window as a DIB with 5-6-5 (or
// 5-5-5) bit fields, scaled to fit with black bars (the shared letterbox).
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/host/desktop/picture_fit.h"
#include "platform/host/win32/win32_host_impl.h"

namespace host::windows {

namespace {

// The header is followed directly by the three DWORD masks that BI_BITFIELDS reads after it, so
// the pair can be passed where a BITMAPINFO is expected.
struct BitFieldsInfo {
  BITMAPINFOHEADER header;
  DWORD masks[3];
};

BitFieldsInfo describe(const ScreenSource& screen) {
  BitFieldsInfo info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  // The width comes from the pitch, not the visible width, so each DIB row spans exactly one
  // source row; any padding column is cut off by the source rectangle given to StretchDIBits.
  info.header.biWidth = screen.pitchBytes / 2;
  info.header.biHeight = -screen.height;        // top row first
  info.header.biPlanes = 1;
  info.header.biBitCount = 16;
  info.header.biCompression = BI_BITFIELDS;
  // Red and green masks differ between 5-6-5 and 5-5-5; blue takes the low five bits in both.
  if (screen.layout == PixelLayout::Rgb565) {
    info.masks[0] = 0xF800;
    info.masks[1] = 0x07E0;
  } else {
    info.masks[0] = 0x7C00;
    info.masks[1] = 0x03E0;
  }
  info.masks[2] = 0x001F;
  return info;
}

}  // namespace

RECT Win32Host::pictureRect() const {
  // Without a window, the client area is taken as the picture's own size.
  RECT client{0, 0, width_, height_};
  if (window_ != nullptr) ::GetClientRect(window_, &client);
  const desktop::PictureRect shown =
      desktop::letterbox(client.right - client.left, client.bottom - client.top, width_, height_);
  return RECT{shown.left, shown.top, shown.left + shown.width, shown.top + shown.height};
}

void Win32Host::paint(HDC dc) {
  RECT client;
  ::GetClientRect(window_, &client);
  const RECT picture = pictureRect();
  auto black = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
  // The bars around the picture.
  const RECT bars[] = {{client.left, client.top, client.right, picture.top},
                       {client.left, picture.bottom, client.right, client.bottom},
                       {client.left, picture.top, picture.left, picture.bottom},
                       {picture.right, picture.top, client.right, picture.bottom}};
  // The top and bottom strips span the full width and the side strips only the picture's height,
  // so no area is filled twice; a bar of zero size, as when the picture touches an edge, is
  // skipped.
  for (const RECT& bar : bars) {
    if (bar.right > bar.left && bar.bottom > bar.top) ::FillRect(dc, &bar, black);
  }
  screen_.finish();
  // When there is nothing valid to show, or the pitch is shorter than one row of 16-bit pixels,
  // the picture area is blacked out instead of reading pixels.
  if (screen_.pixels == nullptr || screen_.width <= 0 || screen_.height <= 0 ||
      screen_.pitchBytes < screen_.width * 2) {
    ::FillRect(dc, &picture, black);
    return;
  }
  ScreenSource shown = screen_;
  std::vector<std::uint16_t> aligned;
  if (shown.pitchBytes % 4 != 0) {
    // A DIB's rows start on whole DWORDs: copy into rows that do.
    const int stride = (shown.width + 1) & ~1;
    aligned.assign(static_cast<std::size_t>(stride) * shown.height, 0);
    const auto* base = reinterpret_cast<const unsigned char*>(shown.pixels);
    for (int y = 0; y < shown.height; ++y) {
      std::memcpy(&aligned[static_cast<std::size_t>(y) * stride], base + static_cast<std::ptrdiff_t>(y) * shown.pitchBytes,
                  static_cast<std::size_t>(shown.width) * 2);
    }
    // aligned lives to the end of paint, so this pointer stays valid through StretchDIBits.
    shown.pixels = aligned.data();
    shown.pitchBytes = stride * 2;
  }
  BitFieldsInfo info = describe(shown);
  ::SetStretchBltMode(dc, COLORONCOLOR);
  ::StretchDIBits(dc, picture.left, picture.top, picture.right - picture.left, picture.bottom - picture.top, 0, 0,
                  shown.width, shown.height, shown.pixels, reinterpret_cast<const BITMAPINFO*>(&info),
                  DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace host::windows
