/*
 * Draws a software pointer straight onto the primary surface and keeps a copy of the pixels under
 * it. Each move first puts back the saved pixels, unless the screen was redrawn since. It then
 * copies the area at the new position into the fourth image and draws the pointer keyed there.
 * Call markRedrawn whenever the screen under the pointer is repainted, so the next move does not
 * paint the old pixels back.
 */
#include "display/mouse_cursor.h"

#include <algorithm>

#include "display/display.h"
#include "display/display_context.h"
#include "platform/ddraw/ddraw.h"
#include "platform/win32/windows.h"

namespace {
// Index 3 is the save-under buffer, not a picture: it is loaded from the same file as index 2 only
// to get a surface of that size.
constexpr const char* kImageFiles[4] = {"dat\\mouse00.bmp", "dat\\mouse01.bmp", "dat\\mouse02.bmp",
                                        "dat\\mouse02.bmp"};
constexpr int kSaveUnder = 3;
}  // namespace

MouseCursor::MouseCursor() {
  // Hides the system pointer so only the drawn one shows.
  win32::SetCursor(nullptr);
  bounds_ = win32::RECT{0, 0, 640, 480};
  images_ = new SpriteImage[4];
  for (int i = 0; i < 4; ++i) images_[i].load(kImageFiles[i], 1);
  // Starts as redrawn because there are no saved pixels yet to put back.
  redrawn_ = 1;
}

MouseCursor::~MouseCursor() { delete[] images_; }

void MouseCursor::move(int x, int y) {
  win32::SetCursor(nullptr);
  // Erases the pointer at its old place by restoring what was under it.
  if (!redrawn_) drawImage(kSaveUnder);
  // An x of -1 redraws at the current position without moving.
  if (x != -1) {
    x_ = x;
    y_ = y;
  }
  saveUnder();
  drawImage(0);
  redrawn_ = 0;
}

void MouseCursor::markRedrawn() { redrawn_ = 1; }

void MouseCursor::drawImage(int index) {
  if (index < 0 || index > kSaveUnder) return;
  if (index == kSaveUnder) {
    images_[index].drawOpaque(x_, y_, 1);
  } else {
    images_[index].drawKeyed(x_, y_, 1);
  }
}

void MouseCursor::saveUnder() {
  SpriteImage& buffer = images_[kSaveUnder];
  ddraw::IDirectDrawSurface* primary = display().primary;
  if (buffer.surface() == nullptr || primary == nullptr) return;
  const int w = buffer.width();
  const int h = buffer.height();
  // Clipped to the 640x480 bounds so the copy never reads off the screen. For example, x_=630 with
  // a 16-wide buffer gives right=640, so 10 columns are copied.
  const int left = std::max(x_, static_cast<int>(bounds_.left));
  const int top = std::max(y_, static_cast<int>(bounds_.top));
  const int right = std::min(x_ + w, static_cast<int>(bounds_.right));
  const int bottom = std::min(y_ + h, static_cast<int>(bounds_.bottom));
  if (left >= right || top >= bottom) return;
  win32::RECT source{left, top, right, bottom};
  // The clipped copy lands at its offset inside the buffer, so the later opaque restore at x_,y_
  // lines up.
  buffer.surface()->BltFast(static_cast<win32::DWORD>(left - x_), static_cast<win32::DWORD>(top - y_), primary,
                            &source, ddraw::DDBLTFAST_WAIT);
}
