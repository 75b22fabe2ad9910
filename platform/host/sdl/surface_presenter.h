// Shows the picture at its own size on the window's own surface, centred
// over black. No renderer and no GL: with framebuffer acceleration off, SDL
// hands the surface to the X server through shared memory, converting the
// game's 16-bit pixels once on the way. The way of showing for a window
// that does not scale the picture.
#pragma once

#include <SDL.h>

#include "platform/host/desktop/shown_picture.h"
#include "platform/host/host.h"

namespace host::sdl {

class SurfacePresenter {
 public:
  SurfacePresenter() = default;
  ~SurfacePresenter();
  SurfacePresenter(const SurfacePresenter&) = delete;
  SurfacePresenter& operator=(const SurfacePresenter&) = delete;

  // False when the window has no surface of its own to draw on (a video
  // driver without one): a renderer must show the picture then.
  bool attach(SDL_Window* window);
  void detach();
  bool attached() const { return window_ != nullptr; }

  // Converts the source into the window surface, centred, the border black:
  // only the rows that changed since the last frame, unless the window must
  // be painted whole.
  void drawPicture(const ScreenSource& source);
  // Sends what drawPicture changed (all of it when painted whole) to the
  // display.
  void show();
  // The display lost the window's contents (it was covered or exposed).
  void repaintWhole() { paintWhole_ = true; }
  // A software renderer drawing on the window surface in picture pixels,
  // for what is drawn over the picture; flushed by show().
  SDL_Renderer* overlay(int pictureWidth, int pictureHeight);
  // Top-left corner of a picture of this size in the window.
  SDL_Point pictureOrigin(int pictureWidth, int pictureHeight) const;
  // The window changed size: SDL makes it a new surface, which the overlay
  // must not outlive.
  void windowResized() {
    dropOverlay();
    paintWhole_ = true;
  }
  void dropOverlay();

 private:
  // Wraps the source's pixels; remade when the source changes.
  SDL_Surface* frameFor(const ScreenSource& source);

  SDL_Window* window_ = nullptr;
  SDL_Surface* frame_ = nullptr;
  ScreenSource frameSource_;
  desktop::ShownPicture shown_;
  bool paintWhole_ = true;
  int surfaceWidth_ = 0;
  int surfaceHeight_ = 0;
  // What show() sends: the whole window, a band of rows, or nothing.
  bool sendWhole_ = false;
  SDL_Rect sendRows_{0, 0, 0, 0};
  SDL_Renderer* overlay_ = nullptr;
  // The surface the overlay draws on, as it was when the overlay was made.
  SDL_Surface* overlayTarget_ = nullptr;
  int overlayWidth_ = 0;
  int overlayHeight_ = 0;
};

}  // namespace host::sdl
