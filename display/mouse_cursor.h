// The software mouse pointer, drawn with a save-under between ticks.
#pragma once

#include "display/sprite_image.h"
#include "platform/win32/types.h"

class MouseCursor {
 public:
  MouseCursor();
  virtual ~MouseCursor();
  MouseCursor(const MouseCursor&) = delete;
  MouseCursor& operator=(const MouseCursor&) = delete;

  void move(int x, int y);
  void markRedrawn();
  void drawImage(int index);
  void saveUnder();

  int x() const { return x_; }
  int y() const { return y_; }

 private:
  int x_ = 0;
  int y_ = 0;
  SpriteImage* images_ = nullptr;  // four images, made in one piece
  int redrawn_ = 1;
  win32::RECT bounds_{0, 0, 640, 480};
};
