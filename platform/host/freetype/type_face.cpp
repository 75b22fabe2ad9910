// Typefaces found by fontconfig and rasterised by FreeType.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <cmath>
#include <string>

#include "platform/host/text_rasteriser.h"

namespace host {

namespace {

// Caps the pixel size handed to FreeType; requests are clamped to 1 through 512.
constexpr int LARGEST_PIXEL_SIZE = 512;

// FreeType and fontconfig, alive while any face is.
struct FontEngine {
  FT_Library library = nullptr;
  FontEngine() {
    // A failed init leaves library null, which sharedEngine treats as no engine.
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
    FcInit();
  }
  ~FontEngine() {
    if (library != nullptr) FT_Done_FreeType(library);
  }
  FontEngine(const FontEngine&) = delete;
  FontEngine& operator=(const FontEngine&) = delete;
};

std::shared_ptr<FontEngine> sharedEngine() {
  // The weak pointer is allocated once and never freed, so it outlives other statics. It keeps no
  // engine alive itself; a new engine is made once every face and caller has let go.
  static auto* weak = new std::weak_ptr<FontEngine>;
  std::shared_ptr<FontEngine> engine = weak->lock();
  if (!engine) {
    engine = std::make_shared<FontEngine>();
    *weak = engine;
  }
  // A failed engine is not handed out; with no other owner it is dropped here, so the next call
  // tries again.
  return engine->library != nullptr ? engine : nullptr;
}

struct FaceFile {
  std::string path;
  int index = 0;
  bool isBold = false;
};

// The file and face index fontconfig picks for a family and weight.
bool matchFace(const FaceRequest& request, FaceFile& found) {
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return false;
  // An absent or empty family falls back to sans-serif.
  const char* family = (request.family != nullptr && request.family[0] != '\0') ? request.family : "sans-serif";
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Configuration and default substitutions fill in the pattern before matching.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return false;
  FcChar8* file = nullptr;
  int faceIndex = 0;
  int matchedWeight = FC_WEIGHT_REGULAR;
  bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr;
  if (ok) {
    found.path = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex) != FcResultMatch) faceIndex = 0;
    // When the match states no weight, the face counts as regular.
    FcPatternGetInteger(match, FC_WEIGHT, 0, &matchedWeight);
    found.index = faceIndex;
    // Weights from demibold up count as bold, so a bold request met only by a regular face gets
    // emboldened by hand.
    found.isBold = matchedWeight >= FC_WEIGHT_DEMIBOLD;
  }
  FcPatternDestroy(match);
  return ok;
}

class FreeTypeFace final : public TypeFace {
 public:
  FreeTypeFace(std::shared_ptr<FontEngine> engine, FT_Face face, bool emboldenSynthetic)
      : engine_(std::move(engine)), face_(face), emboldenSynthetic_(emboldenSynthetic) {
    // Metrics are in 26.6 fixed point, and adding 63 before shifting rounds up: 840 (13.125 px)
    // gives 14.
    ascent_ = static_cast<int>((face_->size->metrics.ascender + 63) >> 6);
    descent_ = static_cast<int>((-face_->size->metrics.descender + 63) >> 6);
  }
  ~FreeTypeFace() override { FT_Done_Face(face_); }
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;

  int ascent() const override { return ascent_; }
  int descent() const override { return descent_; }

  GlyphBitmap glyph(char32_t codePoint) override {
    GlyphBitmap glyph;
    // On a load or render failure the glyph is returned default-constructed.
    if (FT_Load_Char(face_, codePoint, FT_LOAD_DEFAULT) != 0) return glyph;
    // Emboldening works on the loaded outline, so it has to come before rendering.
    if (emboldenSynthetic_) FT_GlyphSlot_Embolden(face_->glyph);
    if (FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) != 0) return glyph;
    const FT_Bitmap& bitmap = face_->glyph->bitmap;
    // The advance rounds to the nearest pixel: 800 (12.5 px) gives 13.
    glyph.advance = static_cast<int>((face_->glyph->advance.x + 32) >> 6);
    glyph.left = face_->glyph->bitmap_left;
    glyph.top = face_->glyph->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * glyph.height, 0);
    for (int y = 0; y < glyph.height; ++y) {
      // Rows are stepped by the bitmap's pitch, which may be wider than its pixels.
      const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
      for (int x = 0; x < glyph.width; ++x) {
        // Monochrome bitmaps pack eight pixels per byte, leftmost in the top bit, and each becomes
        // 0 or 255; grey bitmaps are copied as they are.
        glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x] =
            bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255 : row[x];
      }
    }
    return glyph;
  }

 private:
  // Holding the engine keeps the FreeType library alive until the destructor's FT_Done_Face has
  // run, since members are destroyed after the destructor body.
  std::shared_ptr<FontEngine> engine_;
  FT_Face face_;
  bool emboldenSynthetic_;
  int ascent_ = 0;
  int descent_ = 0;
};

}  // namespace

std::unique_ptr<TypeFace> openTypeFace(const FaceRequest& request) {
  std::shared_ptr<FontEngine> engine = sharedEngine();
  if (!engine) return nullptr;
  FaceFile file;
  if (!matchFace(request, file)) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(engine->library, file.path.c_str(), file.index, &face) != 0) return nullptr;

  int pixelSize = request.pixels;
  if (request.sizeBy == SizeBy::CellHeight) {
    double cellUnits = static_cast<double>(face->ascender) - face->descender;
    // Sizes by the ascender-to-descender span rather than the em. A 16-pixel cell with 2048 units
    // per em, ascender 1900 and descender -500 asks for 16*2048/2400 = 13.65, rounded to 14.
    pixelSize = cellUnits > 0 ? static_cast<int>(std::lround(request.pixels * face->units_per_EM / cellUnits))
                              : request.pixels;
  }
  if (pixelSize < 1) pixelSize = 1;
  if (pixelSize > LARGEST_PIXEL_SIZE) pixelSize = LARGEST_PIXEL_SIZE;
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  // Synthetic emboldening applies only when bold was asked for and fontconfig's face is not
  // already bold.
  return std::make_unique<FreeTypeFace>(std::move(engine), face, request.bold && !file.isBold);
}

}  // namespace host
