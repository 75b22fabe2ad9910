// Text for the help picture, drawn with our own GDI (CreateFontA, DrawTextA)
// on an off-screen DirectDraw surface, white on black; the result is read
// back as coverage and laid over the canvas in the wanted colour, so the
// picture keeps its full colour depth.
#pragma once

#include <memory>
#include <string>

#include "tools/datagen/canvas.h"

namespace datagen {

struct FontSpec {
  int pixelHeight = 16;
  bool bold = false;
  const char* face = "DejaVu Sans";
};

class GdiText {
 public:
  GdiText(int width, int height);
  ~GdiText();
  GdiText(const GdiText&) = delete;
  GdiText& operator=(const GdiText&) = delete;

  bool ok() const;
  int width(const std::string& text, const FontSpec& font);
  // Draws one line with its top-left corner at (x, y).
  void draw(Canvas& canvas, int x, int y, const std::string& text, const FontSpec& font, Rgb colour);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace datagen
