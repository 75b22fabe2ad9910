/*
 * Draws the game's 16-bit picture onto the window's own surface and passes it to the display.
 * drawPicture wraps the source pixels in a surface through frameFor, then copies either the
 * changed band of rows or the whole picture with a black border, and records what show() must
 * send. show() flushes any overlay renderer, then updates the whole window or just that band. A
 * resize, an overlay, an exposure or a missing picture sets paintWhole_, which forces the next
 * draw to repaint everything.
 */
#include "platform/host/sdl/surface_presenter.h"

#include "platform/host/desktop/picture_fit.h"

namespace host::sdl {

SurfacePresenter::~SurfacePresenter() { detach(); }

bool SurfacePresenter::attach(SDL_Window* window) {
  // Detaching first means a second attach frees the old frame and overlay before binding the new
  // window.
  detach();
  if (window == nullptr || SDL_GetWindowSurface(window) == nullptr) return false;
  window_ = window;
  paintWhole_ = true;
  return true;
}

void SurfacePresenter::detach() {
  dropOverlay();
  if (frame_ != nullptr) SDL_FreeSurface(frame_);
  frame_ = nullptr;
  frameSource_ = ScreenSource{};
  window_ = nullptr;
}

void SurfacePresenter::dropOverlay() {
  // What it drew stays on the surface until the picture is painted again.
  if (overlay_ != nullptr) paintWhole_ = true;
  if (overlay_ != nullptr) SDL_DestroyRenderer(overlay_);
  overlay_ = nullptr;
  overlayTarget_ = nullptr;
}

SDL_Point SurfacePresenter::pictureOrigin(int pictureWidth, int pictureHeight) const {
  int width = 0;
  int height = 0;
  if (window_ != nullptr) SDL_GetWindowSize(window_, &width, &height);
  return SDL_Point{desktop::centredEdge(width, pictureWidth), desktop::centredEdge(height, pictureHeight)};
}

SDL_Surface* SurfacePresenter::frameFor(const ScreenSource& source) {
  // The wrapper is reused only when every field matches, so a different buffer, size, pitch or
  // layout makes a new one.
  if (frame_ != nullptr && frameSource_.pixels == source.pixels && frameSource_.width == source.width &&
      frameSource_.height == source.height && frameSource_.pitchBytes == source.pitchBytes &&
      frameSource_.layout == source.layout) {
    return frame_;
  }
  if (frame_ != nullptr) SDL_FreeSurface(frame_);
  // Any layout other than Rgb555 is shown as RGB565.
  const Uint32 format = source.layout == PixelLayout::Rgb555 ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565;
  // SDL only reads through it: a blit source is never written.
  frame_ = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint16_t*>(source.pixels), source.width, source.height,
                                              16, source.pitchBytes, format);
  // On failure frameSource_ is cleared, so the next call does not match it and tries again.
  frameSource_ = frame_ != nullptr ? source : ScreenSource{};
  return frame_;
}

void SurfacePresenter::drawPicture(const ScreenSource& source) {
  if (window_ == nullptr) return;
  SDL_Surface* screen = SDL_GetWindowSurface(window_);
  if (screen == nullptr) return;
  // SDL gives a resized window a new surface, blank until painted.
  if (screen->w != surfaceWidth_ || screen->h != surfaceHeight_) paintWhole_ = true;
  surfaceWidth_ = screen->w;
  surfaceHeight_ = screen->h;
  // The overlay draws over the picture every frame.
  if (overlay_ != nullptr) paintWhole_ = true;
  const bool hasPicture = source.pixels != nullptr && source.width > 0 && source.height > 0;
  SDL_Surface* frame = hasPicture ? frameFor(source) : nullptr;
  // With no picture, or no wrapper for it, the window is blackened, and show() sends the whole
  // window; the next real frame is painted whole.
  if (frame == nullptr) {
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    paintWhole_ = true;
    sendWhole_ = true;
    return;
  }
  if (paintWhole_) shown_.forget();
  // takeChanges runs even when painting whole, so shown_ follows every frame that is drawn.
  const desktop::RowSpan rows = shown_.takeChanges(source.pixels, source.width, source.height, source.pitchBytes);
  const SDL_Point origin = pictureOrigin(source.width, source.height);
  if (!paintWhole_) {
    if (rows.count == 0) return;
    // Example: a band starting at row 10 with count 3, and the picture at (80,60), copies picture
    // rows 10 to 12 to window rows 70 to 72; show() sends only that band.
    SDL_Rect from{0, rows.first, source.width, rows.count};
    sendRows_ = SDL_Rect{origin.x, origin.y + rows.first, source.width, rows.count};
    SDL_BlitSurface(frame, &from, screen, &sendRows_);
    return;
  }
  paintWhole_ = false;
  sendWhole_ = true;
  // Only the border is filled: the picture covers the rest.
  const Uint32 black = SDL_MapRGB(screen->format, 0, 0, 0);
  const int right = origin.x + source.width;
  const int bottom = origin.y + source.height;
  // Four strips lie above, below, left and right of the picture. Example: an 800x600 surface with
  // a 640x480 picture at (80,60) gives 800x60 at the top, 800x60 from y 540, 80x480 on the left,
  // and 80x480 from x 720.
  const SDL_Rect border[] = {
      {0, 0, screen->w, origin.y},
      {0, bottom, screen->w, screen->h - bottom},
      {0, origin.y, origin.x, source.height},
      {right, origin.y, screen->w - right, source.height},
  };
  for (const SDL_Rect& rect : border) {
    // A picture that fills the surface leaves strips of zero size, and these are skipped.
    if (rect.w > 0 && rect.h > 0) SDL_FillRect(screen, &rect, black);
  }
  SDL_Rect place{origin.x, origin.y, source.width, source.height};
  SDL_BlitSurface(frame, nullptr, screen, &place);
}

SDL_Renderer* SurfacePresenter::overlay(int pictureWidth, int pictureHeight) {
  if (window_ == nullptr) return nullptr;
  SDL_Surface* screen = SDL_GetWindowSurface(window_);
  if (screen == nullptr) return nullptr;
  // A renderer made for an older surface, or for another size, is dropped and made again on the
  // current one.
  if (overlay_ != nullptr && (overlayTarget_ != screen || overlayWidth_ != screen->w || overlayHeight_ != screen->h)) {
    dropOverlay();
  }
  if (overlay_ == nullptr) {
    overlay_ = SDL_CreateSoftwareRenderer(screen);
    if (overlay_ == nullptr) return nullptr;
    overlayTarget_ = screen;
    overlayWidth_ = screen->w;
    overlayHeight_ = screen->h;
  }
  // Same rounding as the letterbox the picture is centred by.
  SDL_RenderSetLogicalSize(overlay_, pictureWidth, pictureHeight);
  return overlay_;
}

void SurfacePresenter::show() {
  if (window_ == nullptr) return;
  if (overlay_ != nullptr) SDL_RenderFlush(overlay_);
  if (sendWhole_) {
    SDL_UpdateWindowSurface(window_);
  } else if (sendRows_.h > 0) {
    SDL_UpdateWindowSurfaceRects(window_, &sendRows_, 1);
  }
  // Clearing both fields means a show() with no draw before it sends nothing.
  sendWhole_ = false;
  sendRows_ = SDL_Rect{0, 0, 0, 0};
}

}  // namespace host::sdl
