/*
 * Owns one SDL renderer and one streaming texture on it. attach creates the renderer, drawPicture
 * uploads the source into the texture and copies it over black, and show presents the result.
 * detach and the destructor free the texture before the renderer that made it.
 */
#include "platform/host/sdl/renderer_presenter.h"

namespace host::sdl {

RendererPresenter::~RendererPresenter() { detach(); }

bool RendererPresenter::attach(SDL_Window* window, int logicalWidth, int logicalHeight, bool smoothScaling) {
  // Any earlier renderer and its texture are freed first, so attach may be called again for a new
  // window.
  detach();
  // Nearest for whole-number scale-ups keeps pixels crisp; linear for the
  // uneven full-screen factor.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, smoothScaling ? "linear" : "nearest");
  // An index of -1 lets SDL pick the first driver that supports the flags.
  renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) return false;
  SDL_RenderSetLogicalSize(renderer_, logicalWidth, logicalHeight);
  return true;
}

void RendererPresenter::setLogicalSize(int width, int height) {
  if (renderer_ != nullptr) SDL_RenderSetLogicalSize(renderer_, width, height);
}

void RendererPresenter::detach() {
  dropTexture();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
}

void RendererPresenter::dropTexture() {
  // After a reset the renderer has already freed the texture's contents; the
  // handle itself is still ours to destroy.
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
}

void RendererPresenter::drawPicture(const ScreenSource& source) {
  if (renderer_ == nullptr) return;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // The target is cleared even when there is nothing to draw, so a missing source shows black
  // rather than an old frame.
  if (source.pixels == nullptr || source.width <= 0 || source.height <= 0) return;
  if (texture_ == nullptr || textureWidth_ != source.width || textureHeight_ != source.height ||
      textureLayout_ != source.layout) {
    dropTexture();
    Uint32 format = source.layout == PixelLayout::Rgb555 ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565;
    texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, source.width, source.height);
    if (texture_ == nullptr) return;
    textureWidth_ = source.width;
    textureHeight_ = source.height;
    textureLayout_ = source.layout;
  }
  // A null rect updates the whole texture; pitchBytes is the source's row stride, which may be
  // more than its width times two.
  SDL_UpdateTexture(texture_, nullptr, source.pixels, source.pitchBytes);
  // With both rects null, the whole texture covers the whole logical area, which SDL then scales
  // onto the window.
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
}

void RendererPresenter::show() {
  if (renderer_ != nullptr) SDL_RenderPresent(renderer_);
}

}  // namespace host::sdl
