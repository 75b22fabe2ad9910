// Shows the game's picture in the window the cheapest way that fits it: on
// the window's own surface while the window shows the picture at its own
// size, through a scaling renderer when the window is larger (full screen,
// WUZZLES_SCALE) or has no surface of its own. A window the player may
// resize always has the renderer: going over to it later would remake the
// window under the player's hands. The choice is made again whenever the
// window or the picture changes size.
#pragma once

#include <SDL.h>

#include "platform/host/host.h"
#include "platform/host/sdl/renderer_presenter.h"
#include "platform/host/sdl/surface_presenter.h"

namespace host::sdl {

// Whether a window of this size shows the picture through the renderer.
bool showsThroughRenderer(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight, bool resizable);

class ScreenPresenter {
 public:
  ScreenPresenter() = default;
  ~ScreenPresenter();
  ScreenPresenter(const ScreenPresenter&) = delete;
  ScreenPresenter& operator=(const ScreenPresenter&) = delete;

  // smoothScaling: linear filtering for uneven scale factors; resizable: the
  // player may change the window's size.
  bool attach(SDL_Window* window, int logicalWidth, int logicalHeight, bool smoothScaling, bool resizable);
  void detach();
  bool attached() const { return surface_.attached() || renderer_.attached(); }
  // True while the picture goes through the window surface.
  bool onWindowSurface() const { return surface_.attached(); }

  void setSource(const ScreenSource& source) { source_ = source; }
  // The size of the picture the game draws: what the window scales to fit.
  void setLogicalSize(int width, int height);
  void windowResized();
  // The display lost what the window showed: it is sent whole again.
  void windowExposed() { surface_.repaintWhole(); }
  // Draws the source, centred or scaled, over black.
  void drawPicture();
  void show();
  // The renderer lost its textures: forget ours.
  void dropTexture() { renderer_.dropTexture(); }
  // What draws over the picture, in picture pixels: the renderer, or a
  // software renderer on the window surface. It may change whenever the
  // window changes size, so it is asked for again for every frame.
  SDL_Renderer* overlayRenderer();
  // Done drawing over the picture for now.
  void releaseOverlay() { surface_.dropOverlay(); }
  // Moves a mouse event's position from window pixels to picture pixels.
  // The renderer has already done so for its own window.
  void toPicturePixels(SDL_Event& event) const;

 private:
  // Attaches the way of showing the window's size asks for, keeping the
  // one attached when it still fits.
  bool choosePath();

  SDL_Window* window_ = nullptr;
  int logicalWidth_ = 0;
  int logicalHeight_ = 0;
  bool smoothScaling_ = false;
  // Set for a resizable window, or when the window had no surface to give.
  bool rendererOnly_ = false;
  SurfacePresenter surface_;
  RendererPresenter renderer_;
  ScreenSource source_;
};

}  // namespace host::sdl
