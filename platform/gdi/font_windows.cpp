/*
 * Windows build of Font::create, the destructor and Font::glyph over a host system font. create
 * passes the GDI height, weight and face name through unchanged and copies the face's ascent and
 * descent; glyph renders each byte once and caches the result; the destructor deletes the face as
 * a SystemFont.
 */
#include "platform/gdi/font.h"

#include "platform/host/win32/system_font.h"

namespace win32 {

struct FontEngine {};

std::unique_ptr<Font> Font::create(int height, int weight, const char* faceName) {
  std::unique_ptr<host::windows::SystemFont> face = host::windows::SystemFont::open(height, weight, faceName);
  if (!face) return nullptr;
  std::unique_ptr<Font> font(new Font);
  font->ascent_ = face->ascent();
  font->descent_ = face->descent();
  font->face_ = face.release();
  return font;
}

Font::~Font() { delete static_cast<host::windows::SystemFont*>(face_); }

const Glyph& Font::glyph(unsigned char character) {
  Glyph& glyph = glyphs_[character];
  if (glyph.ready) return glyph;
  glyph.ready = true;
  host::windows::GlyphImage image;
  // Bytes below 0x20 and failed renders leave an empty glyph that stays marked ready, so it is
  // never rendered again.
  if (character < 0x20 || !static_cast<host::windows::SystemFont*>(face_)->render(character, image)) return glyph;
  glyph.width = image.width;
  glyph.height = image.height;
  glyph.left = image.left;
  glyph.top = image.top;
  glyph.advance = image.advance;
  glyph.coverage = std::move(image.coverage);
  return glyph;
}

}  // namespace win32
