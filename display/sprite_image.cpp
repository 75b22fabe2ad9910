/*
 * Wraps one off-screen surface together with its size and the file it came from. Images made by
 * load are reloaded from that file when a draw finds the surface lost. Blank images keep an empty
 * name, and their owner must repaint them after restoreBlankIfLost reports true. Each draw sets
 * the context's blit flags first, so keying is chosen per draw.
 */
#include "display/sprite_image.h"

#include <cstring>

#include "display/display.h"
#include "display/sprite_surface.h"
#include "platform/ddraw/ddraw.h"

SpriteImage::SpriteImage() = default;

SpriteImage::~SpriteImage() {
  if (surface_ != nullptr) surface_->Release();
}

int SpriteImage::load(const char* fileName, int videoMemory) {
  if (fileName == nullptr) return 0;
  // A cut-down name would name another file; such an image stays empty.
  if (std::strlen(fileName) >= sizeof fileName_) return 0;
  std::strcpy(fileName_, fileName);
  // takeSize runs on failure too, so a failed load on a fresh image reports a size of 0 by 0.
  const int loaded = loadBitmapSurface(fileName_, &surface_, videoMemory);
  takeSize();
  return loaded;
}

void SpriteImage::createBlank(int width, int height) {
  ddraw::IDirectDrawSurface* created = nullptr;
  createBlankSurface(width, height, &created);
  // The old surface is released only after the new one is created. If creation fails, the image is
  // left with no surface and a size of 0 by 0.
  if (surface_ != nullptr) surface_->Release();
  surface_ = created;
  takeSize();
}

void SpriteImage::takeSize() { surfaceSize(surface_, width_, height_); }

namespace {
// A blank image has no file: its owner repaints it (restoreBlankIfLost), so
// the draw must not go looking for one.
void reloadForDraw(const char* fileName, ddraw::IDirectDrawSurface* surface) {
  if (surface == nullptr || fileName[0] == '\0') return;
  reloadIfLost(fileName, surface);
}
}  // namespace

void SpriteImage::drawOpaque(int x, int y, int topLeft) {
  setKeyedBlits(0);
  reloadForDraw(fileName_, surface_);
  blitImage(surface_, width_, height_, x, y, topLeft);
}

void SpriteImage::drawKeyed(int x, int y, int topLeft) {
  setKeyedBlits(1);
  reloadForDraw(fileName_, surface_);
  blitImage(surface_, width_, height_, x, y, topLeft);
}

int SpriteImage::width() { return width_; }

int SpriteImage::height() { return height_; }

bool SpriteImage::restoreBlankIfLost() {
  // Restore gives back memory but not pixels, which is why the owner must repaint.
  if (surface_ == nullptr || surface_->IsLost() != ddraw::DDERR_SURFACELOST) return false;
  return surface_->Restore() == ddraw::DD_OK;
}
