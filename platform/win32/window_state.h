// State shared by the window and the message queue: the class registry, the
// one window and the queue itself. Internal to platform/win32.
#pragma once

#include <deque>
#include <string>

#include "platform/win32/windows.h"

namespace win32::detail {

struct Window {
  HWND handle = nullptr;
  WNDPROC procedure = nullptr;
  DWORD exStyle = 0;
  int width = 0;
  int height = 0;
  bool shown = false;
  bool destroying = false;
  bool acceptsFiles = false;  // DragAcceptFiles
};

// The procedure of a registered class, or null.
WNDPROC findClass(const char* className);

// The live window, or null. A destroyed window's handle never comes back.
Window* liveWindow(HWND handle);
Window* theWindow();

// Drops queued messages that were posted to a window that no longer exists.
void dropMessagesFor(HWND handle);

}  // namespace win32::detail
