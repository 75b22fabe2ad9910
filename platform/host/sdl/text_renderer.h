// Draws short lines of text on an SDL renderer, with an installed TrueType
// face found through fontconfig and rasterised by FreeType.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace host::sdl {

class TextRenderer {
 public:
  // Looks up a face for the fontconfig pattern ("sans-serif").
  TextRenderer(const char* facePattern, int pixelHeight);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // False when no face could be loaded; draw then does nothing.
  bool ready() const;
  // Text with its top-left corner at (x, y), cut at maxWidth pixels.
  void draw(SDL_Renderer* renderer, const std::string& text, int x, int y, int maxWidth, SDL_Color colour);
  int lineHeight() const { return lineHeight_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int lineHeight_;
};

}  // namespace host::sdl
