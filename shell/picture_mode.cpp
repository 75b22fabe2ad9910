/*
 * Shows the help picture as a mode. activate loads it, draws it once and presents the frame;
 * deactivate frees it. Enter, Escape, Space or a mouse press asks the window procedure to pop this
 * mode.
 */
#include "shell/picture_mode.h"

#include "display/display.h"
#include "display/sprite_image.h"
#include "platform/win32/windows.h"
#include "shell/shell_state.h"

namespace {

bool isCloseInput(win32::UINT message, win32::WPARAM wParam) {
  switch (message) {
    case win32::WM_KEYDOWN:
      return wParam == win32::VK_RETURN || wParam == win32::VK_ESCAPE || wParam == win32::VK_SPACE;
    case win32::WM_LBUTTONDOWN:
    case win32::WM_RBUTTONDOWN:
      return true;
    default:
      return false;
  }
}

}  // namespace

PictureMode::PictureMode(std::int32_t kind, const char* name) : GameMode(kind, name) {}

// deactivate always runs before a mode is destroyed; this only guards a
// mode destroyed without ever being deactivated.
PictureMode::~PictureMode() { delete picture; }

void PictureMode::activate() {
  // Deleting first keeps a second activation from leaking the earlier picture.
  delete picture;
  picture = new SpriteImage();
  picture->load("dat\\help.bmp", 1);
  resetClip();
  picture->drawOpaque(0, 0, 1);
  present();
}

void PictureMode::deactivate() {
  delete picture;
  picture = nullptr;
}

win32::LRESULT PictureMode::handleMessage(win32::HWND, win32::UINT message, win32::WPARAM wParam,
                                          win32::LPARAM) {
  if (isCloseInput(message, wParam)) {
    // Clearing pendingMode keeps the pop from pushing whatever mode was waiting.
    pendingMode = nullptr;
    request = REQUEST_POP;
  }
  return 0;
}
