/*
 * Holds a FreeType library and face behind a private struct so that FreeType types stay out of the
 * header. If init or font loading fails, ok() is false: ascent and width return 0 and draw does
 * nothing. width and draw walk the string one byte at a time and advance by each glyph's advance
 * in whole pixels.
 */
#include "tools/datagen/text_freetype.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace datagen {

struct TextRenderer::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The face is released before the library it was created from.
  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

TextRenderer::TextRenderer(const std::string& fontFile, int pixelSize) : face_(std::make_unique<Face>()) {
  if (FT_Init_FreeType(&face_->library) != 0) return;
  if (FT_New_Face(face_->library, fontFile.c_str(), 0, &face_->face) != 0) {
    // Clears face so ok() stays false and the destructor skips FT_Done_Face.
    face_->face = nullptr;
    return;
  }
  FT_Set_Pixel_Sizes(face_->face, 0, static_cast<FT_UInt>(pixelSize));
}

TextRenderer::~TextRenderer() = default;

bool TextRenderer::ok() const { return face_->face != nullptr; }

// FreeType metrics are 26.6 fixed point, so >> 6 drops the fractional pixel.
int TextRenderer::ascent() const { return ok() ? static_cast<int>(face_->face->size->metrics.ascender >> 6) : 0; }

int TextRenderer::width(const std::string& text) const {
  if (!ok()) return 0;
  long w = 0;
  for (unsigned char ch : text) {
    // A glyph that fails to load is skipped and adds no advance.
    if (FT_Load_Char(face_->face, ch, FT_LOAD_DEFAULT) != 0) continue;
    w += face_->face->glyph->advance.x >> 6;
  }
  return static_cast<int>(w);
}

void TextRenderer::draw(Canvas& canvas, int x, int baseline, const std::string& text, Rgb colour) const {
  if (!ok()) return;
  int pen = x;
  for (unsigned char ch : text) {
    if (FT_Load_Char(face_->face, ch, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot g = face_->face->glyph;
    const FT_Bitmap& bm = g->bitmap;
    for (unsigned row = 0; row < bm.rows; ++row) {
      for (unsigned col = 0; col < bm.width; ++col) {
        const int px = pen + g->bitmap_left + static_cast<int>(col);
        const int py = baseline - g->bitmap_top + static_cast<int>(row);
        if (px < 0 || py < 0 || px >= canvas.width() || py >= canvas.height()) continue;
        // Rows are stepped by pitch, which can differ from the bitmap width. The coverage byte is
        // the blend weight toward colour; for example, 128 mixes about 50%.
        const int a = bm.buffer[row * static_cast<unsigned>(bm.pitch) + col];
        if (a == 0) continue;
        canvas.set(px, py, mix(canvas.get(px, py), colour, a / 255.0));
      }
    }
    pen += static_cast<int>(g->advance.x >> 6);
  }
}

}  // namespace datagen
