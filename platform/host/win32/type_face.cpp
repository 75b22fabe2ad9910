// Typefaces of the system's GDI: glyphs as 8-bit coverage maps.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "platform/host/text_rasteriser.h"

namespace host {

namespace {

constexpr int LARGEST_PIXEL_SIZE = 512;

class GdiFace final : public TypeFace {
 public:
  GdiFace(HDC dc, HFONT font) : dc_(dc), font_(font), previous_(::SelectObject(dc, font)) {
    TEXTMETRICW metrics{};
    if (::GetTextMetricsW(dc_, &metrics)) {
      ascent_ = metrics.tmAscent;
      descent_ = metrics.tmDescent;
    }
  }
  ~GdiFace() override {
    ::SelectObject(dc_, previous_);
    ::DeleteObject(font_);
    ::DeleteDC(dc_);
  }
  GdiFace(const GdiFace&) = delete;
  GdiFace& operator=(const GdiFace&) = delete;

  int ascent() const override { return ascent_; }
  int descent() const override { return descent_; }

  GlyphBitmap glyph(char32_t codePoint) override {
    GlyphBitmap glyph;
    if (codePoint > 0xFFFF) return glyph;
    const wchar_t character = static_cast<wchar_t>(codePoint);
    // GDI would draw the font's default glyph for a character it lacks.
    WORD index = 0;
    if (::GetGlyphIndicesW(dc_, &character, 1, &index, GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR ||
        index == 0xFFFF) {
      return glyph;
    }
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS metrics{};
    DWORD size = ::GetGlyphOutlineW(dc_, character, GGO_GRAY8_BITMAP, &metrics, 0, nullptr, &identity);
    if (size == GDI_ERROR) return glyph;
    glyph.advance = metrics.gmCellIncX;
    if (size == 0) return glyph;  // blank, such as the space
    std::vector<std::uint8_t> levels(size);
    if (::GetGlyphOutlineW(dc_, character, GGO_GRAY8_BITMAP, &metrics, size, levels.data(), &identity) ==
        GDI_ERROR) {
      return GlyphBitmap{};
    }
    glyph.width = static_cast<int>(metrics.gmBlackBoxX);
    glyph.height = static_cast<int>(metrics.gmBlackBoxY);
    glyph.left = metrics.gmptGlyphOrigin.x;
    glyph.top = metrics.gmptGlyphOrigin.y;
    // Rows are padded to whole 32-bit words; levels run 0..64.
    const std::size_t pitch = (static_cast<std::size_t>(glyph.width) + 3) & ~std::size_t{3};
    glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * glyph.height, 0);
    for (int y = 0; y < glyph.height; ++y) {
      for (int x = 0; x < glyph.width; ++x) {
        const std::size_t at = static_cast<std::size_t>(y) * pitch + x;
        const unsigned level = at < levels.size() ? levels[at] : 0;
        glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x] =
            static_cast<std::uint8_t>(level >= 64 ? 255 : level * 4);
      }
    }
    return glyph;
  }

 private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ previous_;
  int ascent_ = 0;
  int descent_ = 0;
};

// GDI knows faces by name; the generic family becomes its usual face.
const char* faceName(const char* family) {
  if (family == nullptr || family[0] == '\0' || std::strcmp(family, "sans-serif") == 0) return "Arial";
  return family;
}

}  // namespace

std::unique_ptr<TypeFace> openTypeFace(const FaceRequest& request) {
  const int pixels = std::clamp(request.pixels, 1, LARGEST_PIXEL_SIZE);
  // GDI's own convention: a negative height is the em square's, a positive
  // one the cell's.
  const int height = request.sizeBy == SizeBy::CellHeight ? pixels : -pixels;
  HDC dc = ::CreateCompatibleDC(nullptr);
  if (dc == nullptr) return nullptr;
  // The name falls back, through the family, to an installed face.
  HFONT font = ::CreateFontA(height, 0, 0, 0, request.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                             DEFAULT_PITCH | FF_SWISS, faceName(request.family));
  if (font == nullptr) {
    ::DeleteDC(dc);
    return nullptr;
  }
  return std::make_unique<GdiFace>(dc, font);
}

}  // namespace host
