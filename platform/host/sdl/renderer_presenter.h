// Shows the picture through an SDL renderer and a streaming texture the
// game's primary surface is uploaded into. The renderer scales the picture
// onto the window (letterboxed or scaled up) and maps mouse positions back;
// the way of showing for every window that scales it.
#pragma once

#include <SDL.h>

#include "platform/host/host.h"

namespace host::sdl {

class RendererPresenter {
 public:
  RendererPresenter() = default;
  ~RendererPresenter();
  RendererPresenter(const RendererPresenter&) = delete;
  RendererPresenter& operator=(const RendererPresenter&) = delete;

  // Accelerated renderer when there is one, else software; no vsync, so
  // presenting never spins waiting for the display.
  bool attach(SDL_Window* window, int logicalWidth, int logicalHeight, bool smoothScaling);
  void detach();
  bool attached() const { return renderer_ != nullptr; }
  SDL_Renderer* renderer() const { return renderer_; }

  // The size of the picture the game draws: what the window scales to fit.
  void setLogicalSize(int width, int height);
  // Uploads the source into the texture (recreated when missing or of
  // another size or layout) and draws it over black.
  void drawPicture(const ScreenSource& source);
  void show();
  // The renderer lost its textures: forget ours.
  void dropTexture();

 private:
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  PixelLayout textureLayout_ = PixelLayout::Rgb565;
};

}  // namespace host::sdl
