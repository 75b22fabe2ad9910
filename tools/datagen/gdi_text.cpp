/*
 * Renders text through the platform's GDI and DirectDraw layers on an off-screen surface and reads
 * it back as coverage. The constructor installs a quiet host as the current one and creates the
 * DirectDraw object and a system-memory surface; State's destructor releases both and restores the
 * host that was current before. width measures text, and draw clears the surface, draws white
 * text, locks it and blends the green channel of each pixel into the canvas. When any step of
 * construction fails the surface stays null, ok() is false and both calls return early.
 */
#include "tools/datagen/gdi_text.h"

#include "platform/ddraw/ddraw.h"
#include "platform/gdi/gdi.h"
#include "platform/host/quiet_host.h"

namespace datagen {

struct GdiText::State {
  host::QuietHost host;
  host::Host* previousHost = nullptr;
  ddraw::IDirectDraw* directDraw = nullptr;
  ddraw::IDirectDrawSurface* surface = nullptr;
  int width = 0, height = 0;

  // Surface first, then the DirectDraw object that made it, and only then the previous host comes
  // back.
  ~State() {
    if (surface) surface->Release();
    if (directDraw) directDraw->Release();
    host::setCurrent(previousHost);
  }

  // Selects the font into the surface's DC for the length of one call.
  template <class Use>
  void withFont(const FontSpec& style, Use use) {
    // If no DC can be had, use is never called and the caller sees no change.
    win32::HDC dc = nullptr;
    if (surface->GetDC(&dc) != ddraw::DD_OK) return;
    // A negative height asks GDI for the character height in pixels rather than the cell height.
    win32::HFONT font = win32::CreateFontA(-style.pixelHeight, 0, 0, 0, style.bold ? win32::FW_BOLD : win32::FW_NORMAL, 0,
                                           0, 0, win32::ANSI_CHARSET, win32::OUT_DEFAULT_PRECIS,
                                           win32::CLIP_DEFAULT_PRECIS, win32::ANTIALIASED_QUALITY,
                                           win32::DEFAULT_PITCH | win32::FF_DONTCARE, style.face);
    win32::HGDIOBJ old = win32::SelectObject(dc, font);
    win32::SetTextColor(dc, win32::RGB(255, 255, 255));
    win32::SetBkMode(dc, win32::TRANSPARENT);
    use(dc);
    // The old object goes back into the DC before the font is deleted, so no deleted font stays
    // selected, and the DC is released last.
    win32::SelectObject(dc, old);
    win32::DeleteObject(font);
    surface->ReleaseDC(dc);
  }
};

GdiText::GdiText(int width, int height) : state_(std::make_unique<State>()) {
  // Saved before the quiet host replaces it, so the destructor can put it back.
  state_->previousHost = host::currentOrNull();
  host::setCurrent(&state_->host);
  state_->width = width;
  state_->height = height;
  if (ddraw::DirectDrawCreate(nullptr, &state_->directDraw, nullptr) != ddraw::DD_OK) return;
  if (state_->directDraw->SetCooperativeLevel(nullptr, ddraw::DDSCL_NORMAL) != ddraw::DD_OK) return;
  ddraw::DDSURFACEDESC desc;
  desc.dwSize = ddraw::DDSURFACEDESC_SIZE;
  desc.dwFlags = ddraw::DDSD_CAPS | ddraw::DDSD_WIDTH | ddraw::DDSD_HEIGHT;
  desc.dwWidth = static_cast<ddraw::DWORD>(width);
  desc.dwHeight = static_cast<ddraw::DWORD>(height);
  desc.ddsCaps.dwCaps = ddraw::DDSCAPS_OFFSCREENPLAIN | ddraw::DDSCAPS_SYSTEMMEMORY;
  // A failed creation leaves surface null, which is what ok() tests.
  if (state_->directDraw->CreateSurface(&desc, &state_->surface, nullptr) != ddraw::DD_OK) state_->surface = nullptr;
}

GdiText::~GdiText() = default;

bool GdiText::ok() const { return state_->surface != nullptr; }

int GdiText::width(const std::string& text, const FontSpec& font) {
  if (!ok()) return 0;
  win32::RECT rect{0, 0, state_->width, state_->height};
  state_->withFont(font, [&](win32::HDC dc) {
    // DT_CALCRECT only measures: it shrinks rect to the text's extent without drawing anything.
    win32::DrawTextA(dc, text.c_str(), -1, &rect, win32::DT_CALCRECT | win32::DT_SINGLELINE | win32::DT_NOPREFIX);
  });
  return rect.right - rect.left;
}

void GdiText::draw(Canvas& canvas, int x, int y, const std::string& text, const FontSpec& font, Rgb colour) {
  if (!ok()) return;
  ddraw::DDBLTFX fill;
  fill.dwSize = sizeof(fill);
  fill.dwFillColor = 0;
  // Clears the whole surface to black, so coverage from earlier text does not remain.
  state_->surface->Blt(nullptr, nullptr, nullptr, ddraw::DDBLT_COLORFILL | ddraw::DDBLT_WAIT, &fill);
  win32::RECT rect{x, y, state_->width, state_->height};
  state_->withFont(font, [&](win32::HDC dc) {
    win32::DrawTextA(dc, text.c_str(), -1, &rect, win32::DT_LEFT | win32::DT_TOP | win32::DT_SINGLELINE | win32::DT_NOPREFIX);
  });
  ddraw::DDSURFACEDESC desc;
  desc.dwSize = ddraw::DDSURFACEDESC_SIZE;
  if (state_->surface->Lock(nullptr, &desc, ddraw::DDLOCK_WAIT, nullptr) != ddraw::DD_OK) return;
  const auto* bytes = static_cast<const std::uint8_t*>(desc.lpSurface);
  // Only the overlap of the canvas and the surface is read.
  const int w = std::min<int>(canvas.width(), static_cast<int>(desc.dwWidth));
  const int h = std::min<int>(canvas.height(), static_cast<int>(desc.dwHeight));
  for (int row = 0; row < h; ++row) {
    // lPitch is the row length in bytes, which may be more than two bytes per pixel.
    const auto* line = reinterpret_cast<const std::uint16_t*>(bytes + static_cast<std::ptrdiff_t>(row) * desc.lPitch);
    for (int col = 0; col < w; ++col) {
      // White text on black: the 6-bit green channel is the glyph coverage.
      const int coverage = (line[col] >> 5) & 0x3F;
      if (coverage == 0) continue;
      // Coverage 63 sets the full colour; 32 mixes about halfway with what is already on the
      // canvas, and set marks the pixel painted.
      canvas.set(col, row, mix(canvas.get(col, row), colour, coverage / 63.0));
    }
  }
  state_->surface->Unlock(desc.lpSurface);
}

}  // namespace datagen
