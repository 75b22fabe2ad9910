// One picture in its own off-screen surface, drawn keyed (black transparent)
// or opaque, centred or by its top-left corner, clipped to the context's clip.
#pragma once

namespace ddraw {
class IDirectDrawSurface;
}

class SpriteImage {
 public:
  SpriteImage();
  virtual ~SpriteImage();
  SpriteImage(const SpriteImage&) = delete;
  SpriteImage& operator=(const SpriteImage&) = delete;

  int load(const char* fileName, int videoMemory);
  void createBlank(int width, int height);
  void drawOpaque(int x, int y, int topLeft);
  void drawKeyed(int x, int y, int topLeft);
  // 0 for an image without a surface.
  int width();
  int height();
  // For blank images, which have no file to reload from: true when the
  // surface had been taken away and was given memory again, so the owner
  // must paint it anew.
  bool restoreBlankIfLost();

  ddraw::IDirectDrawSurface* surface() const { return surface_; }
  const char* fileName() const { return fileName_; }

 private:
  // Taken when the surface is made: a surface keeps its size for life, and
  // asking it on every draw costs a query per sprite per frame.
  void takeSize();

  char fileName_[64] = {};
  ddraw::IDirectDrawSurface* surface_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};
