// A host service: finds an installed typeface and rasterises its glyphs into
// coverage maps. The stand-in's fonts (GDI) and the desktop chooser both draw
// their text with it. Which implementation a program gets is chosen when it
// is linked: fontconfig and FreeType on Linux (platform/host/freetype/); a
// Windows host can give the system's own rasteriser instead.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace host {

struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;     // from the pen position
  int top = 0;      // from the baseline, upward
  int advance = 0;  // whole pixels
  std::vector<std::uint8_t> coverage;  // width x height, 0..255
};

enum class SizeBy {
  EmHeight,    // the size is the em square's height
  CellHeight,  // the size is ascent plus descent
};

struct FaceRequest {
  const char* family = "sans-serif";  // any name falls back to an installed face
  bool bold = false;                  // made bold by the rasteriser when the face is not
  int pixels = 16;
  SizeBy sizeBy = SizeBy::EmHeight;
};

class TypeFace {
 public:
  virtual ~TypeFace() = default;
  // Whole pixels above and below the baseline, rounded up.
  virtual int ascent() const = 0;
  virtual int descent() const = 0;
  // An empty bitmap (and no advance) when the face cannot draw the character.
  virtual GlyphBitmap glyph(char32_t codePoint) = 0;
};

// Null when no face can be found or loaded.
std::unique_ptr<TypeFace> openTypeFace(const FaceRequest& request);

}  // namespace host
