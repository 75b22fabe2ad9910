/*
 * Picks either the window-surface presenter or the renderer presenter and passes drawing, showing,
 * overlays and mouse mapping to whichever one is attached. attach stores the window and the sizes,
 * then choosePath decides from the window's current size. setLogicalSize and windowResized run
 * that choice again. Before attaching one presenter, choosePath detaches the other.
 */
#include "platform/host/sdl/screen_presenter.h"

#include "platform/host/desktop/picture_fit.h"

namespace host::sdl {

bool showsThroughRenderer(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight, bool resizable) {
  return resizable || !desktop::fitsUnscaled(windowWidth, windowHeight, pictureWidth, pictureHeight);
}

ScreenPresenter::~ScreenPresenter() { detach(); }

bool ScreenPresenter::attach(SDL_Window* window, int logicalWidth, int logicalHeight, bool smoothScaling,
                             bool resizable) {
  detach();
  window_ = window;
  logicalWidth_ = logicalWidth;
  logicalHeight_ = logicalHeight;
  smoothScaling_ = smoothScaling;
  // rendererOnly_ can also become true inside choosePath; it is reset only by detach or by the
  // next attach.
  rendererOnly_ = resizable;
  return choosePath();
}

void ScreenPresenter::detach() {
  surface_.detach();
  renderer_.detach();
  window_ = nullptr;
  rendererOnly_ = false;
}

bool ScreenPresenter::choosePath() {
  if (window_ == nullptr) return false;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  if (!showsThroughRenderer(width, height, logicalWidth_, logicalHeight_, rendererOnly_)) {
    if (surface_.attached()) return true;
    // A window shows either a renderer or its surface, never both.
    renderer_.detach();
    if (surface_.attach(window_)) return true;
    // A window that gave no surface is not asked again: later choices go straight to the renderer
    // until the next attach.
    rendererOnly_ = true;
  }
  // A renderer that is already attached is kept; setLogicalSize has already given it any new size.
  if (renderer_.attached()) return true;
  surface_.detach();
  return renderer_.attach(window_, logicalWidth_, logicalHeight_, smoothScaling_);
}

void ScreenPresenter::setLogicalSize(int width, int height) {
  // An unchanged size returns at once, so setting the same picture again never makes a new choice
  // of path.
  if (width == logicalWidth_ && height == logicalHeight_) return;
  logicalWidth_ = width;
  logicalHeight_ = height;
  renderer_.setLogicalSize(width, height);
  choosePath();
}

void ScreenPresenter::windowResized() {
  surface_.windowResized();
  choosePath();
}

void ScreenPresenter::drawPicture() {
  source_.finish();
  if (surface_.attached()) {
    surface_.drawPicture(source_);
  } else {
    renderer_.drawPicture(source_);
  }
}

void ScreenPresenter::show() {
  if (surface_.attached()) {
    surface_.show();
  } else {
    renderer_.show();
  }
}

SDL_Renderer* ScreenPresenter::overlayRenderer() {
  if (surface_.attached()) return surface_.overlay(logicalWidth_, logicalHeight_);
  return renderer_.renderer();
}

void ScreenPresenter::toPicturePixels(SDL_Event& event) const {
  // Only the surface path shifts positions, by the picture's origin in the window. Example: an
  // origin of (80, 60) turns window point (100, 100) into picture point (20, 40).
  if (!surface_.attached()) return;
  const SDL_Point origin = surface_.pictureOrigin(logicalWidth_, logicalHeight_);
  switch (event.type) {
    case SDL_MOUSEMOTION:
      event.motion.x -= origin.x;
      event.motion.y -= origin.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      event.button.x -= origin.x;
      event.button.y -= origin.y;
      break;
    default: break;
  }
}

}  // namespace host::sdl
