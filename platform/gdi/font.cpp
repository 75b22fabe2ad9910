#include "platform/gdi/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <cmath>
#include <string>

namespace win32 {

// FreeType and fontconfig, alive while any font is.
struct FontEngine {
  FT_Library library = nullptr;
  FontEngine() {
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
    FcInit();
  }
  ~FontEngine() {
    if (library != nullptr) FT_Done_FreeType(library);
  }
  FontEngine(const FontEngine&) = delete;
  FontEngine& operator=(const FontEngine&) = delete;
};

namespace {

std::shared_ptr<FontEngine> sharedEngine() {
  static auto* weak = new std::weak_ptr<FontEngine>;
  std::shared_ptr<FontEngine> engine = weak->lock();
  if (!engine) {
    engine = std::make_shared<FontEngine>();
    *weak = engine;
  }
  return engine->library != nullptr ? engine : nullptr;
}

// The file and face index fontconfig picks for a family and weight; any
// name falls back to an installed face.
bool matchFace(const char* faceName, int weight, std::string& path, int& index, bool& isBold) {
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return false;
  const char* family = (faceName != nullptr && faceName[0] != '\0') ? faceName : "sans-serif";
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, weight >= 600 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return false;
  FcChar8* file = nullptr;
  int faceIndex = 0;
  int matchedWeight = FC_WEIGHT_REGULAR;
  bool found = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr;
  if (found) {
    path = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex) != FcResultMatch) faceIndex = 0;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &matchedWeight);
    index = faceIndex;
    isBold = matchedWeight >= FC_WEIGHT_DEMIBOLD;
  }
  FcPatternDestroy(match);
  return found;
}

// Windows-1252 bytes 0x80..0x9F that are not control codes.
FT_ULong toCodePoint(unsigned char character) {
  static constexpr std::uint16_t high[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  if (character >= 0x80 && character < 0xA0) return high[character - 0x80];
  return character;
}

}  // namespace

std::unique_ptr<Font> Font::create(int height, int weight, const char* faceName) {
  std::shared_ptr<FontEngine> engine = sharedEngine();
  if (!engine) return nullptr;
  std::string path;
  int index = 0;
  bool isBold = false;
  if (!matchFace(faceName, weight, path, index, isBold)) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(engine->library, path.c_str(), index, &face) != 0) return nullptr;
  std::unique_ptr<Font> font(new Font);
  font->engine_ = engine;
  font->face_ = face;
  font->emboldenSynthetic_ = weight >= 600 && !isBold;

  // Negative: the em height; positive: the cell (ascent + descent); 0: a
  // readable default.
  int pixelSize = 16;
  if (height < 0) {
    pixelSize = -height;
  } else if (height > 0) {
    double cellUnits = static_cast<double>(face->ascender) - face->descender;
    pixelSize = cellUnits > 0 ? static_cast<int>(std::lround(height * face->units_per_EM / cellUnits)) : height;
  }
  if (pixelSize < 1) pixelSize = 1;
  if (pixelSize > 512) pixelSize = 512;
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  font->ascent_ = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
  font->descent_ = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
  return font;
}

Font::~Font() {
  if (face_ != nullptr) FT_Done_Face(static_cast<FT_Face>(face_));
}

const Glyph& Font::glyph(unsigned char character) {
  Glyph& glyph = glyphs_[character];
  if (glyph.ready) return glyph;
  glyph.ready = true;
  FT_ULong code = toCodePoint(character);
  auto face = static_cast<FT_Face>(face_);
  if (code < 0x20 || FT_Load_Char(face, code, FT_LOAD_DEFAULT) != 0) return glyph;
  if (emboldenSynthetic_) FT_GlyphSlot_Embolden(face->glyph);
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return glyph;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  glyph.advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
  glyph.left = face->glyph->bitmap_left;
  glyph.top = face->glyph->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * glyph.height, 0);
  for (int y = 0; y < glyph.height; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < glyph.width; ++x) {
      glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x] =
          bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255 : row[x];
    }
  }
  return glyph;
}

}  // namespace win32
