// A GDI font: a typeface from the host's text rasteriser at one pixel size,
// with its rendered glyphs cached.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/host/text_rasteriser.h"

namespace win32 {

struct Glyph {
  bool ready = false;
  int width = 0;
  int height = 0;
  int left = 0;  // from the pen position
  int top = 0;   // from the baseline, upward
  int advance = 0;
  std::vector<std::uint8_t> coverage;  // width x height, 0..255
};

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Null when no face can be found or loaded.
  static std::unique_ptr<Font> create(int height, int weight, const char* faceName);

  int ascent() const { return ascent_; }
  int descent() const { return descent_; }
  int lineHeight() const { return ascent_ + descent_; }
  // The glyph of one ANSI character (Windows-1252).
  const Glyph& glyph(unsigned char character);

 private:
  Font() = default;
  std::unique_ptr<host::TypeFace> face_;
  int ascent_ = 0;
  int descent_ = 0;
  std::array<Glyph, 256> glyphs_{};
};

// The live font behind a handle, or null.
Font* fontFrom(HGDIOBJ object);
// The font a context without a selected font draws with.
Font* stockFont();

}  // namespace win32
