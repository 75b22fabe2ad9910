// Draws short lines of text on an SDL renderer, with a typeface from the
// host's text rasteriser.
#pragma once

#include <SDL.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/host/text_rasteriser.h"

namespace host::sdl {

class TextRenderer {
 public:
  // A regular face of the family ("sans-serif"), pixelHeight to the em.
  TextRenderer(const char* family, int pixelHeight);

  // False when no face could be loaded; draw then does nothing.
  bool ready() const { return face_ != nullptr; }
  // Text with its top-left corner at (x, y), cut at maxWidth pixels.
  void draw(SDL_Renderer* renderer, const std::string& text, int x, int y, int maxWidth, SDL_Color colour);
  int lineHeight() const { return lineHeight_; }
  // Pixels the text takes across when drawn; 0 without a face.
  int width(std::string_view text);

 private:
  std::unique_ptr<TypeFace> face_;
  int lineHeight_;
  // Advances of the characters measured so far (-1: not yet).
  std::array<int, 256> advances_;
};

}  // namespace host::sdl
