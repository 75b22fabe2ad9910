// The window procedure: the system's messages become the host's events.
#include <algorithm>

#include "platform/host/win32/win32_host_impl.h"

#include <windowsx.h>

namespace host::windows {

LRESULT CALLBACK Win32Host::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* host = reinterpret_cast<Win32Host*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
  if (host == nullptr) return ::DefWindowProcA(window, message, wParam, lParam);
  return host->handle(window, message, wParam, lParam);
}

// Client coordinates to game pixels; off the picture (on a black bar) the
// pointer belongs to the nearest edge.
void Win32Host::mouseEvent(EventType type, MouseButton button, LPARAM lParam) {
  const RECT picture = pictureRect();
  const int shownWidth = std::max<LONG>(1, picture.right - picture.left);
  const int shownHeight = std::max<LONG>(1, picture.bottom - picture.top);
  Event event;
  event.type = type;
  event.button = button;
  event.x = std::clamp(static_cast<int>((GET_X_LPARAM(lParam) - picture.left) * static_cast<long long>(width_) /
                                        shownWidth),
                       0, width_ - 1);
  event.y = std::clamp(static_cast<int>((GET_Y_LPARAM(lParam) - picture.top) * static_cast<long long>(height_) /
                                        shownHeight),
                       0, height_ - 1);
  queue(event);
}

LRESULT Win32Host::handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Event event;
  switch (message) {
    case WM_MOUSEMOVE: mouseEvent(EventType::MouseMove, MouseButton::Left, lParam); return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      // A drag that leaves the window still ends with its release here.
      ::SetCapture(window);
      mouseEvent(EventType::ButtonDown, message == WM_LBUTTONDOWN ? MouseButton::Left : MouseButton::Right, lParam);
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      if ((wParam & (MK_LBUTTON | MK_RBUTTON)) == 0) ::ReleaseCapture();
      mouseEvent(EventType::ButtonUp, message == WM_LBUTTONUP ? MouseButton::Left : MouseButton::Right, lParam);
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
      event.type = message == WM_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
      event.key = static_cast<int>(wParam);
      queue(event);
      return 0;
    case WM_ACTIVATE:
      event.type = EventType::Activate;
      event.active = LOWORD(wParam) != WA_INACTIVE;
      queue(event);
      return 0;
    case WM_CLOSE:
      // The game decides: it destroys the window through closeWindow.
      if (!closeDelivered_) {
        if (!modal_) closeDelivered_ = true;
        event.type = EventType::Close;
        queue(event);
      }
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        ::SetCursor(pointerVisible_ ? ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)) : nullptr);
        return TRUE;
      }
      break;
    case WM_ERASEBKGND: return 1;  // paint covers every pixel
    case WM_PAINT: {
      PAINTSTRUCT paintInfo;
      HDC dc = ::BeginPaint(window, &paintInfo);
      if (dc != nullptr) paint(dc);
      ::EndPaint(window, &paintInfo);
      return 0;
    }
    default: break;
  }
  return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace host::windows
