/*
 * Builds Font objects from host typefaces, renders each of the 256 byte values once on first
 * request and caches it, and hands fonts out as HGDIOBJ handles that are their address. A
 * never-freed set of live fonts validates handles. The stock font is created on first use and
 * refused by DeleteObject.
 */
#include "platform/gdi/font.h"

#include <string>
#include <unordered_set>

namespace win32 {

namespace {

std::unordered_set<Font*>& liveFonts() {
  static auto* fonts = new std::unordered_set<Font*>;
  return *fonts;
}

// Windows-1252 bytes 0x80..0x9F that are not control codes.
char32_t toCodePoint(unsigned char character) {
  static constexpr std::uint16_t high[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  // Only bytes 0x80 to 0x9F go through the table; every other byte is its own code point, and a
  // zero entry falls under the control check in glyph().
  if (character >= 0x80 && character < 0xA0) return high[character - 0x80];
  return character;
}

}  // namespace

std::unique_ptr<Font> Font::create(int height, int weight, const char* faceName) {
  host::FaceRequest request;
  if (faceName != nullptr && faceName[0] != '\0') request.family = faceName;
  // Weights of 600 and up are bold, so FW_NORMAL (400) is regular and FW_BOLD (700) bold.
  request.bold = weight >= 600;
  // Negative: the em height; positive: the cell (ascent + descent); 0: a
  // readable default.
  if (height < 0) {
    // A height of -12 asks for 12 pixels; a height of 0 leaves the request's size fields
    // untouched.
    request.pixels = -height;
  } else if (height > 0) {
    request.pixels = height;
    request.sizeBy = host::SizeBy::CellHeight;
  }
  std::unique_ptr<host::TypeFace> face = host::openTypeFace(request);
  if (!face) return nullptr;
  std::unique_ptr<Font> font(new Font);
  // Ascent and descent are read before the face moves into the font.
  font->ascent_ = face->ascent();
  font->descent_ = face->descent();
  font->face_ = std::move(face);
  return font;
}

Font::~Font() = default;

const Glyph& Font::glyph(unsigned char character) {
  Glyph& glyph = glyphs_[character];
  if (glyph.ready) return glyph;
  // Marked ready before rendering so control bytes stay cached as empty glyphs with advance 0.
  glyph.ready = true;
  char32_t code = toCodePoint(character);
  if (code < 0x20) return glyph;
  host::GlyphBitmap bitmap = face_->glyph(code);
  glyph.width = bitmap.width;
  glyph.height = bitmap.height;
  glyph.left = bitmap.left;
  glyph.top = bitmap.top;
  glyph.advance = bitmap.advance;
  glyph.coverage = std::move(bitmap.coverage);
  return glyph;
}

Font* fontFrom(HGDIOBJ object) {
  auto* font = reinterpret_cast<Font*>(object);
  return liveFonts().count(font) != 0 ? font : nullptr;
}

namespace {
Font* stock = nullptr;
}

Font* stockFont() {
  // Made on first use and kept in the live set for the whole run; like the
  // system's stock objects it cannot be deleted.
  if (stock == nullptr) {
    // If creation fails, stock stays null and the next call tries again.
    std::unique_ptr<Font> font = Font::create(16, FW_NORMAL, "sans-serif");
    if (font) {
      stock = font.release();
      liveFonts().insert(stock);
    }
  }
  return stock;
}

HFONT CreateFontA(int height, int, int, int, int weight, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                  DWORD, DWORD, const char* faceName) {
  // Width, escapement, orientation, italic, underline, charset, precision, quality and pitch are
  // ignored.
  std::unique_ptr<Font> font = Font::create(height, weight, faceName);
  if (!font) return nullptr;
  Font* raw = font.release();
  liveFonts().insert(raw);
  return reinterpret_cast<HFONT>(raw);
}

BOOL DeleteObject(HGDIOBJ object) {
  Font* font = fontFrom(object);
  // An unknown or already-deleted handle, or the stock font, returns FALSE and nothing is freed.
  if (font == nullptr || font == stock) return FALSE;
  liveFonts().erase(font);
  delete font;
  return TRUE;
}

}  // namespace win32
