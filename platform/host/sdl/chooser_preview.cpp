/*
 * Keeps the selected file's picture and one texture of it for whichever renderer asks. select
 * fetches the picture only when the path changes and drops the old texture; texture builds one on
 * first request, reuses it for the same renderer and rebuilds it for another.
 */
#include "platform/host/sdl/chooser_preview.h"

namespace host::sdl {

ChooserPreview::~ChooserPreview() { dropTexture(); }

void ChooserPreview::dropTexture() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  renderer_ = nullptr;
}

void ChooserPreview::select(const std::string& path) {
  // Selecting the same path again each frame costs nothing: no fetch, and the texture is kept.
  if (path == path_) return;
  path_ = path;
  dropTexture();
  picture_.reset();
  if (!path.empty() && source_) picture_ = source_(path);
  // A picture that is not what it says is shown as none.
  if (picture_ && (picture_->width <= 0 || picture_->height <= 0 ||
                   picture_->rgba.size() != static_cast<std::size_t>(picture_->width) * picture_->height * 4)) {
    picture_.reset();
  }
}

SDL_Texture* ChooserPreview::texture(SDL_Renderer* renderer) {
  if (!picture_ || renderer == nullptr) return nullptr;
  if (renderer == renderer_ && texture_ != nullptr) return texture_;
  dropTexture();
  texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture_->width,
                               picture_->height);
  if (texture_ == nullptr) return nullptr;
  // Rows are width * 4 bytes, as select's size check requires: a 32 by 24 picture gives 128-byte
  // rows, 3072 bytes in all.
  SDL_UpdateTexture(texture_, nullptr, picture_->rgba.data(), picture_->width * 4);
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  // Its pixels stay crisp, as the game shows them.
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  renderer_ = renderer;
  return texture_;
}

}  // namespace host::sdl
