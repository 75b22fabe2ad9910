#include "platform/host/sdl/screen_presenter.h"

namespace host::sdl {

ScreenPresenter::~ScreenPresenter() { detach(); }

bool ScreenPresenter::attach(SDL_Window* window, int logicalWidth, int logicalHeight, bool smoothScaling) {
  detach();
  // Nearest for whole-number scale-ups keeps pixels crisp; linear for the
  // uneven full-screen factor.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, smoothScaling ? "linear" : "nearest");
  renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) return false;
  SDL_RenderSetLogicalSize(renderer_, logicalWidth, logicalHeight);
  return true;
}

void ScreenPresenter::setLogicalSize(int width, int height) {
  if (renderer_ != nullptr) SDL_RenderSetLogicalSize(renderer_, width, height);
}

void ScreenPresenter::detach() {
  dropTexture();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
}

void ScreenPresenter::dropTexture() {
  // After a reset the renderer has already freed the texture's contents; the
  // handle itself is still ours to destroy.
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
}

void ScreenPresenter::drawPicture() {
  if (renderer_ == nullptr) return;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (source_.pixels == nullptr || source_.width <= 0 || source_.height <= 0) return;
  if (texture_ == nullptr || textureWidth_ != source_.width || textureHeight_ != source_.height ||
      textureLayout_ != source_.layout) {
    dropTexture();
    Uint32 format = source_.layout == PixelLayout::Rgb555 ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565;
    texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, source_.width, source_.height);
    if (texture_ == nullptr) return;
    textureWidth_ = source_.width;
    textureHeight_ = source_.height;
    textureLayout_ = source_.layout;
  }
  SDL_UpdateTexture(texture_, nullptr, source_.pixels, source_.pitchBytes);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
}

void ScreenPresenter::show() {
  if (renderer_ != nullptr) SDL_RenderPresent(renderer_);
}

}  // namespace host::sdl
