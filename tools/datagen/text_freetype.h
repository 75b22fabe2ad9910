// Anti-aliased text on an opaque canvas, rendered from a TrueType file.
#pragma once

#include <memory>
#include <string>

#include "tools/datagen/canvas.h"

namespace datagen {

class TextRenderer {
 public:
  TextRenderer(const std::string& fontFile, int pixelSize);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  bool ok() const;
  int ascent() const;
  int width(const std::string& text) const;
  // Draws with the baseline at y.
  void draw(Canvas& canvas, int x, int baseline, const std::string& text, Rgb colour) const;

 private:
  struct Face;
  std::unique_ptr<Face> face_;
};

}  // namespace datagen
