/*
 * Holds a GDI font selected into a memory device context of its own. open creates both and records
 * ascent and descent. The destructor puts back the previously selected object before deleting the
 * font and the DC. render asks GetGlyphOutlineA twice, first for the buffer size and then for the
 * 8-bit gray bitmap, and rescales its levels into a tightly packed map.
 */
#include "platform/host/win32/system_font.h"

#include <windows.h>

namespace host::windows {

std::unique_ptr<SystemFont> SystemFont::open(int height, int weight, const char* faceName) {
  HDC dc = ::CreateCompatibleDC(nullptr);
  if (dc == nullptr) return nullptr;
  // A null or empty face name falls back to Arial.
  const char* face = (faceName != nullptr && faceName[0] != '\0') ? faceName : "Arial";
  // A height of 0 becomes 16; being positive, it is taken as the cell height.
  HFONT font = ::CreateFontA(height == 0 ? 16 : height, 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET,
                             OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                             DEFAULT_PITCH | FF_SWISS, face);
  if (font == nullptr) {
    ::DeleteDC(dc);
    return nullptr;
  }
  std::unique_ptr<SystemFont> result(new SystemFont);
  result->dc_ = dc;
  result->font_ = font;
  // The old object is kept so that the destructor can reselect it before the font is deleted.
  result->previous_ = ::SelectObject(dc, font);
  TEXTMETRICA metrics{};
  // When the metrics cannot be read, ascent and descent stay 0.
  if (::GetTextMetricsA(dc, &metrics)) {
    result->ascent_ = metrics.tmAscent;
    result->descent_ = metrics.tmDescent;
  }
  return result;
}

SystemFont::~SystemFont() {
  auto dc = static_cast<HDC>(dc_);
  ::SelectObject(dc, static_cast<HGDIOBJ>(previous_));
  ::DeleteObject(static_cast<HGDIOBJ>(font_));
  ::DeleteDC(dc);
}

bool SystemFont::render(unsigned char character, GlyphImage& glyph) const {
  auto dc = static_cast<HDC>(dc_);
  // Each MAT2 entry is a FIXED value written as {fraction, integer}, so {0, 1} is 1.0 and the
  // matrix leaves the glyph unchanged.
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  GLYPHMETRICS metrics{};
  DWORD size = ::GetGlyphOutlineA(dc, character, GGO_GRAY8_BITMAP, &metrics, 0, nullptr, &identity);
  if (size == GDI_ERROR) return false;
  glyph.advance = metrics.gmCellIncX;
  // For a blank glyph only advance is set; the size and coverage fields keep whatever the caller
  // passed in.
  if (size == 0) return true;  // blank, such as the space
  std::vector<std::uint8_t> levels(size);
  if (::GetGlyphOutlineA(dc, character, GGO_GRAY8_BITMAP, &metrics, size, levels.data(), &identity) == GDI_ERROR) {
    return false;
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
      // Bytes past the end of the returned buffer read as 0 instead of being read out of range.
      const unsigned level = at < levels.size() ? levels[at] : 0;
      glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x] =
          static_cast<std::uint8_t>(level >= 64 ? 255 : level * 4);
    }
  }
  return true;
}

}  // namespace host::windows
