#include "platform/host/sdl/text_renderer.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <optional>
#include <vector>

namespace host::sdl {

namespace {

std::optional<std::string> findFontFile(const char* facePattern) {
  std::optional<std::string> file;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return file;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(facePattern));
  if (pattern != nullptr) {
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (match != nullptr) {
      FcChar8* path = nullptr;
      if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr) {
        file = reinterpret_cast<const char*>(path);
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
  }
  FcConfigDestroy(config);
  return file;
}

}  // namespace

struct TextRenderer::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  int ascent = 0;

  ~Impl() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

TextRenderer::TextRenderer(const char* facePattern, int pixelHeight)
    : impl_(std::make_unique<Impl>()), lineHeight_(pixelHeight + pixelHeight / 4) {
  std::optional<std::string> file = findFontFile(facePattern);
  if (!file || FT_Init_FreeType(&impl_->library) != 0) return;
  if (FT_New_Face(impl_->library, file->c_str(), 0, &impl_->face) != 0) {
    impl_->face = nullptr;
    return;
  }
  if (FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(pixelHeight)) != 0) {
    FT_Done_Face(impl_->face);
    impl_->face = nullptr;
    return;
  }
  impl_->ascent = static_cast<int>(impl_->face->size->metrics.ascender >> 6);
}

TextRenderer::~TextRenderer() = default;

bool TextRenderer::ready() const { return impl_->face != nullptr; }

void TextRenderer::draw(SDL_Renderer* renderer, const std::string& text, int x, int y, int maxWidth,
                        SDL_Color colour) {
  if (!ready() || renderer == nullptr || text.empty() || maxWidth <= 0) return;
  const int width = maxWidth;
  const int height = lineHeight_;
  // Coverage of the whole line, then one texture for it.
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  FT_Face face = impl_->face;
  int penX = 0;
  for (unsigned char c : text) {
    if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot glyph = face->glyph;
    const FT_Bitmap& bitmap = glyph->bitmap;
    int left = penX + glyph->bitmap_left;
    int top = impl_->ascent - glyph->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      int ty = top + static_cast<int>(row);
      if (ty < 0 || ty >= height) continue;
      for (unsigned col = 0; col < bitmap.width; ++col) {
        int tx = left + static_cast<int>(col);
        if (tx < 0 || tx >= width) continue;
        std::uint8_t value = bitmap.buffer[static_cast<int>(row) * bitmap.pitch + static_cast<int>(col)];
        std::uint8_t& cell = coverage[static_cast<std::size_t>(ty) * width + tx];
        cell = std::max(cell, value);
      }
    }
    penX += static_cast<int>(glyph->advance.x >> 6);
    if (penX >= width) break;
  }

  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (texture == nullptr) return;
  std::vector<std::uint32_t> pixels(coverage.size());
  const std::uint32_t rgb = (static_cast<std::uint32_t>(colour.r) << 16) | (static_cast<std::uint32_t>(colour.g) << 8) | colour.b;
  for (std::size_t i = 0; i < coverage.size(); ++i) pixels[i] = (static_cast<std::uint32_t>(coverage[i]) << 24) | rgb;
  SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_Rect target{x, y, width, height};
  SDL_RenderCopy(renderer, texture, nullptr, &target);
  SDL_DestroyTexture(texture);
}

}  // namespace host::sdl
