#include <cstdint>
#include <optional>

#include "platform/host/host.h"
#include "platform/win32/window_state.h"

namespace win32 {

namespace {

std::optional<detail::Window> window;
std::uintptr_t handlesMade = 0;

// Handles are opaque tokens, never addresses, so a stale handle can never
// match a later window.
HWND makeHandle() {
  ++handlesMade;
  return reinterpret_cast<HWND>(0x10000 + handlesMade * 0x10);
}

}  // namespace

namespace detail {

Window* liveWindow(HWND handle) {
  if (handle == nullptr || !window || window->handle != handle) return nullptr;
  return &*window;
}

Window* theWindow() { return window ? &*window : nullptr; }

}  // namespace detail

HWND CreateWindowExA(DWORD exStyle, const char* className, const char* /*windowName*/,
                     DWORD /*style*/, int /*x*/, int /*y*/, int width, int height,
                     HWND /*parent*/, void* /*menu*/, HINSTANCE /*instance*/, void* /*param*/) {
  WNDPROC procedure = detail::findClass(className);
  if (procedure == nullptr || window) return nullptr;
  detail::Window created;
  created.handle = makeHandle();
  created.procedure = procedure;
  created.exStyle = exStyle;
  created.width = width;
  created.height = height;
  window = created;
  HWND handle = created.handle;
  // A procedure that answers 0 to WM_NCCREATE refuses the window outright.
  if (procedure(handle, WM_NCCREATE, 0, 0) == 0) {
    if (detail::liveWindow(handle) != nullptr) window.reset();
    detail::dropMessagesFor(handle);
    return nullptr;
  }
  if (detail::liveWindow(handle) == nullptr) return nullptr;
  if (procedure(handle, WM_CREATE, 0, 0) == -1) {
    if (detail::liveWindow(handle) != nullptr) window.reset();
    detail::dropMessagesFor(handle);
    return nullptr;
  }
  // The procedure may have destroyed the window while it was being created.
  return detail::liveWindow(handle) != nullptr ? handle : nullptr;
}

BOOL ShowWindow(HWND handle, int showCommand) {
  detail::Window* target = detail::liveWindow(handle);
  if (target == nullptr) return FALSE;
  BOOL wasVisible = target->shown ? TRUE : FALSE;
  if (showCommand == SW_HIDE) {
    if (target->shown) host::current().closeWindow();
    target->shown = false;
  } else if (!target->shown) {
    if (!host::current().openWindow(target->width, target->height, (target->exStyle & WS_EX_TOPMOST) != 0)) {
      // The desktop could not make it: the window was never there.
      window.reset();
      detail::dropMessagesFor(handle);
      return FALSE;
    }
    target->shown = true;
  }
  return wasVisible;
}

BOOL UpdateWindow(HWND handle) { return detail::liveWindow(handle) != nullptr ? TRUE : FALSE; }

BOOL DestroyWindow(HWND handle) {
  detail::Window* target = detail::liveWindow(handle);
  if (target == nullptr || target->destroying) return FALSE;
  target->destroying = true;
  if (target->shown) {
    target->shown = false;
    host::current().closeWindow();
  }
  WNDPROC procedure = target->procedure;
  // The window is still valid while its procedure sees WM_DESTROY.
  procedure(handle, WM_DESTROY, 0, 0);
  window.reset();
  detail::dropMessagesFor(handle);
  return TRUE;
}

BOOL IsWindow(HWND handle) { return detail::liveWindow(handle) != nullptr ? TRUE : FALSE; }

BOOL InvalidateRect(HWND handle, const RECT* /*rect*/, BOOL /*erase*/) {
  // Nothing paints on the window: the primary surface is the picture.
  return handle == nullptr || detail::liveWindow(handle) != nullptr ? TRUE : FALSE;
}

LRESULT SendMessageA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  detail::Window* target = detail::liveWindow(handle);
  if (target == nullptr) return 0;
  return target->procedure(handle, message, wParam, lParam);
}

LRESULT DefWindowProcA(HWND handle, UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  if (message == WM_NCCREATE) return TRUE;
  if (message == WM_CLOSE) DestroyWindow(handle);
  return 0;
}

HWND currentWindow() {
  detail::Window* live = detail::theWindow();
  return live != nullptr ? live->handle : nullptr;
}

}  // namespace win32
