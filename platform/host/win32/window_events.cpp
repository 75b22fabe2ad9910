// The window procedure: the system's messages become the host's events.
#include <algorithm>

#include "platform/host/desktop/picture_fit.h"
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
  const desktop::PictureRect shown{picture.left, picture.top, picture.right - picture.left, picture.bottom - picture.top};
  const desktop::PicturePoint at = desktop::windowToPicture(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), shown, width_, height_);
  Event event;
  event.type = type;
  event.button = button;
  event.x = at.x;
  event.y = at.y;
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
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      // Alt+Enter switches between the game's window and a desktop window;
      // the game never sees it. Other Alt keys keep the system's meaning
      // (Alt+F4 closes).
      if (wParam == VK_RETURN && (HIWORD(lParam) & KF_ALTDOWN) != 0) {
        if (message == WM_SYSKEYDOWN && (HIWORD(lParam) & KF_REPEAT) == 0) togglePresentation();
        return 0;
      }
      break;
    case WM_SYSCHAR:
      if (wParam == VK_RETURN) return 0;  // no beep for Alt+Enter
      break;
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
        if (!inModal_) closeDelivered_ = true;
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
    case WM_DROPFILES: filesDropped(reinterpret_cast<HDROP>(wParam)); return 0;
    case WM_QUERYENDSESSION: return TRUE;  // the game saves when the session really ends
    case WM_ENDSESSION:
      if (wParam != FALSE) endSession();
      return 0;
    case WM_DPICHANGED: scaleChanged(*reinterpret_cast<const RECT*>(lParam)); return 0;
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
