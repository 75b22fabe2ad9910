/*
 * Measures and draws one line of text on an SDL renderer, using a face from the host rasteriser.
 * width adds up glyph advances and caches each one the first time a byte is met. draw rasterises
 * the whole line into one coverage buffer, turns it into a blended texture in the given colour,
 * copies it to the target and destroys it at once. Both read the text as bytes, so each byte is
 * one character code from 0 to 255.
 */
#include "platform/host/sdl/text_renderer.h"

#include <algorithm>
#include <vector>

namespace host::sdl {

namespace {

// Only the family and the height are set; bold and sizing keep FaceRequest's defaults. Null when
// openTypeFace finds no face.
std::unique_ptr<TypeFace> openFace(const char* family, int pixelHeight) {
  FaceRequest request;
  request.family = family;
  request.pixels = pixelHeight;
  return openTypeFace(request);
}

}  // namespace

TextRenderer::TextRenderer(const char* family, int pixelHeight)
    : face_(openFace(family, pixelHeight)), lineHeight_(pixelHeight + pixelHeight / 4) {
  // -1 marks every advance as not yet measured.
  advances_.fill(-1);
}

int TextRenderer::width(std::string_view text) {
  if (!ready()) return 0;
  int total = 0;
  for (unsigned char c : text) {
    // Each byte value is asked of the face once; later calls read the cached advance.
    if (advances_[c] < 0) advances_[c] = face_->glyph(c).advance;
    total += advances_[c];
  }
  return total;
}

void TextRenderer::draw(SDL_Renderer* renderer, const std::string& text, int x, int y, int maxWidth,
                        SDL_Color colour) {
  if (!ready() || renderer == nullptr || text.empty() || maxWidth <= 0) return;
  const int width = maxWidth;
  const int height = lineHeight_;
  // Coverage of the whole line, then one texture for it.
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  int penX = 0;
  for (unsigned char c : text) {
    const GlyphBitmap glyph = face_->glyph(c);
    int left = penX + glyph.left;
    // Glyph tops count upward from the baseline and rows count downward from the line's top, so
    // the baseline sits ascent pixels down.
    int top = face_->ascent() - glyph.top;
    for (int row = 0; row < glyph.height; ++row) {
      int ty = top + row;
      if (ty < 0 || ty >= height) continue;
      for (int col = 0; col < glyph.width; ++col) {
        int tx = left + col;
        if (tx < 0 || tx >= width) continue;
        std::uint8_t value = glyph.coverage[static_cast<std::size_t>(row) * glyph.width + col];
        std::uint8_t& cell = coverage[static_cast<std::size_t>(ty) * width + tx];
        // Where glyphs overlap, the stronger coverage wins rather than adding, so a cell stays
        // within 0..255.
        cell = std::max(cell, value);
      }
    }
    penX += glyph.advance;
    // Any later character would start past the cut, so the rest of the text is skipped.
    if (penX >= width) break;
  }

  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (texture == nullptr) return;
  std::vector<std::uint32_t> pixels(coverage.size());
  const std::uint32_t rgb = (static_cast<std::uint32_t>(colour.r) << 16) | (static_cast<std::uint32_t>(colour.g) << 8) | colour.b;
  // Coverage becomes the alpha over one RGB colour, so blending gives smooth edges.
  for (std::size_t i = 0; i < coverage.size(); ++i) pixels[i] = (static_cast<std::uint32_t>(coverage[i]) << 24) | rgb;
  SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_Rect target{x, y, width, height};
  SDL_RenderCopy(renderer, texture, nullptr, &target);
  SDL_DestroyTexture(texture);
}

}  // namespace host::sdl
