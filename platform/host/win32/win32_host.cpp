#include "platform/host/win32/win32_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/host/win32/app_identity.h"
#include "platform/host/win32/win32_host_impl.h"

namespace host::windows {

std::unique_ptr<Host> createWin32Host(const AppIdentity& app, bool startInDesktopWindow) {
  HINSTANCE instance = ::GetModuleHandleA(nullptr);
  claimAppIdentity(app);
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = &Win32Host::windowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = ::LoadIconA(instance, MAKEINTRESOURCEA(1));
  windowClass.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  windowClass.lpszClassName = app.name.c_str();
  if (::RegisterClassExA(&windowClass) == 0) {
    std::fprintf(stderr, "%s: cannot register the window class (error %lu)\n", app.name.c_str(), ::GetLastError());
    return nullptr;
  }
  return std::make_unique<Win32Host>(instance, app, startInDesktopWindow);
}

Win32Host::Win32Host(HINSTANCE instance, AppIdentity app, bool startInDesktopWindow)
    : instance_(instance), app_(std::move(app)), width_(app_.pictureWidth), height_(app_.pictureHeight),
      inDesktopWindow_(startInDesktopWindow) {}

Win32Host::~Win32Host() {
  audio_.close();
  closeWindow();
  ::UnregisterClassA(app_.name.c_str(), instance_);
}

std::uint32_t Win32Host::ticks() { return ::GetTickCount(); }

void Win32Host::pumpMessages() {
  MSG message;
  while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
}

bool Win32Host::pollEvent(Event& event) {
  showIfDue();
  if (pending_.empty()) pumpMessages();
  if (pending_.empty()) noteHandedFiles();
  if (pending_.empty()) return false;
  event = pending_.front();
  pending_.pop_front();
  return true;
}

void Win32Host::waitEvent(std::uint32_t timeoutMs) {
  const DWORD start = ::GetTickCount();
  pumpMessages();
  while (pending_.empty()) {
    showIfDue();
    const DWORD elapsed = ::GetTickCount() - start;
    const bool forever = timeoutMs == kWaitForever;
    if (!forever && elapsed >= timeoutMs) return;
    DWORD wait = pacing_.limitWait(forever ? INFINITE : timeoutMs - elapsed, ::GetTickCount());
    // The inbox's notice wakes the wait; without one it is looked at now and then.
    const FolderWatch* watch = handOver_.watch();
    if (handOver_.started() && watch == nullptr) wait = std::min<DWORD>(wait, desktop::UNWATCHED_INBOX_LOOK_MS);
    const HANDLE notice = watch != nullptr ? watch->notice() : nullptr;
    ::MsgWaitForMultipleObjects(watch != nullptr ? 1 : 0, &notice, FALSE, wait, QS_ALLINPUT);
    pumpMessages();
    if (pending_.empty()) noteHandedFiles();
  }
}

void Win32Host::queue(const Event& event) {
  if (inModal_) {
    modal_.note(event);
  } else {
    pending_.push_back(event);
  }
}

void Win32Host::beginModal() {
  inModal_ = true;
  // What the game drew last stays visible behind the box.
  if (pacing_.dirty()) showNow();
}

void Win32Host::endModal() {
  inModal_ = false;
  for (const Event& event : modal_.takeReplay()) pending_.push_back(event);
}

void Win32Host::endSession() {
  if (!sessionEndHandler_) return;
  const std::function<void()> handler = std::move(sessionEndHandler_);
  sessionEndHandler_ = nullptr;
  // Whatever dialog is open, the game hears the close now; it is the last
  // thing it hears.
  inModal_ = false;
  modal_.takeReplay();
  Event close;
  close.type = EventType::Close;
  pending_.push_back(close);
  closeDelivered_ = true;
  handler();
}

namespace {

struct WindowStyle {
  DWORD style;
  DWORD extended;
};

WindowStyle styleFor(desktop::WindowKind kind) {
  switch (kind) {
    case desktop::WindowKind::Desktop: return {WS_OVERLAPPEDWINDOW, 0};
    case desktop::WindowKind::FullScreen: return {WS_POPUP, WS_EX_APPWINDOW};
    case desktop::WindowKind::GameWindow: break;
  }
  return {WS_POPUP, 0};
}

// The outer rectangle of a window whose client area the plan sizes: a
// desktop window is centred on the desktop, the game's own at the top-left.
RECT outerRect(const desktop::WindowPlan& plan, const WindowStyle& style, int desktopWidth, int desktopHeight) {
  RECT rect{0, 0, plan.width, plan.height};
  if (plan.kind == desktop::WindowKind::Desktop) {
    ::AdjustWindowRectEx(&rect, style.style, FALSE, style.extended);
    const LONG width = rect.right - rect.left, height = rect.bottom - rect.top;
    const LONG left = std::max<LONG>(0, (desktopWidth - width) / 2), top = std::max<LONG>(0, (desktopHeight - height) / 2);
    rect = RECT{left, top, left + width, top + height};
  }
  return rect;
}

}  // namespace

desktop::WindowPlan Win32Host::plan() {
  return desktop::planWindow(fullscreen_, inDesktopWindow_, width_, height_, desktopWidth(), desktopHeight(),
                             std::getenv("WUZZLES_SCALE"));
}

bool Win32Host::openWindow(int width, int height, bool fullscreen) {
  closeWindow();
  fullscreen_ = fullscreen;
  if (!fullscreen) {
    width_ = width > 0 ? width : app_.pictureWidth;
    height_ = height > 0 ? height : app_.pictureHeight;
  }
  closeDelivered_ = false;
  // Full screen: a borderless window over the whole desktop, the picture
  // scaled into it; no display mode changes.
  const desktop::WindowPlan planned = plan();
  const WindowStyle style = styleFor(planned.kind);
  const RECT outer = outerRect(planned, style, desktopWidth(), desktopHeight());
  window_ = ::CreateWindowExA(style.extended, app_.name.c_str(), app_.windowTitle.c_str(), style.style, outer.left,
                              outer.top, outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                              instance_, this);
  if (window_ == nullptr) {
    const std::string reason = "The game's window cannot be made (error " + std::to_string(::GetLastError()) + ").";
    std::fprintf(stderr, "%s: %s\n", app_.name.c_str(), reason.c_str());
    // A program without a console: the player learns it from a box.
    ::MessageBoxA(nullptr, reason.c_str(), app_.windowTitle.c_str(), MB_OK | MB_ICONERROR);
    windowFailed_ = true;
    return false;
  }
  nameWindowForTaskbar(window_, app_);
  // Eggs dropped on the window hatch where they fall.
  ::DragAcceptFiles(window_, TRUE);
  HDC screen = ::GetDC(nullptr);
  pacing_.setRefreshRate(screen != nullptr ? ::GetDeviceCaps(screen, VREFRESH) : 0);
  if (screen != nullptr) ::ReleaseDC(nullptr, screen);
  ::ShowWindow(window_, SW_SHOW);
  ::SetForegroundWindow(window_);
  ::UpdateWindow(window_);
  pacing_.changed();
  showNow();
  return true;
}

void Win32Host::applyPlan(const desktop::WindowPlan& planned) {
  const WindowStyle style = styleFor(planned.kind);
  const RECT outer = outerRect(planned, style, desktopWidth(), desktopHeight());
  ::SetWindowLongPtrA(window_, GWL_STYLE, static_cast<LONG_PTR>(style.style | WS_VISIBLE));
  ::SetWindowLongPtrA(window_, GWL_EXSTYLE, static_cast<LONG_PTR>(style.extended));
  ::SetWindowPos(window_, nullptr, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
  ::InvalidateRect(window_, nullptr, FALSE);
  pacing_.changed();
}

void Win32Host::scaleChanged(const RECT& suggested) {
  if (window_ == nullptr) return;
  const desktop::WindowPlan planned = plan();
  if (planned.kind != desktop::WindowKind::Desktop) {
    // Full screen and the game's own window are sized in the screen's
    // pixels, whatever its scale.
    applyPlan(planned);
    return;
  }
  // A desktop window keeps its size on the player's screen, as the system
  // suggests; the letterbox follows the new client area.
  ::SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  ::InvalidateRect(window_, nullptr, FALSE);
  pacing_.changed();
}

void Win32Host::togglePresentation() {
  if (window_ == nullptr) return;
  inDesktopWindow_ = !inDesktopWindow_;
  applyPlan(plan());
}

void Win32Host::closeWindow() {
  if (window_ == nullptr) return;
  HWND window = window_;
  window_ = nullptr;
  ::DestroyWindow(window);
}

int Win32Host::desktopWidth() { return std::max(1, ::GetSystemMetrics(SM_CXSCREEN)); }

int Win32Host::desktopHeight() { return std::max(1, ::GetSystemMetrics(SM_CYSCREEN)); }

void Win32Host::showSystemPointer(bool visible) {
  if (visible == pointerVisible_) return;
  pointerVisible_ = visible;
  // The window's WM_SETCURSOR keeps it so; this changes it at once.
  POINT at;
  if (window_ != nullptr && ::GetCursorPos(&at) && ::WindowFromPoint(at) == window_) {
    ::SetCursor(visible ? ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)) : nullptr);
  }
}

void Win32Host::setScreen(const ScreenSource& source) {
  screen_ = source;
  if (source.pixels != nullptr && source.width > 0 && source.height > 0) {
    width_ = source.width;
    height_ = source.height;
  }
  pacing_.changed();
}

void Win32Host::screenChanged() { pacing_.changed(); }

void Win32Host::presentNow() { showNow(); }

// GDI keeps no picture of ours that could be lost: the frame is drawn from
// the game's own memory each time.
void Win32Host::setSurfaceLossHandler(std::function<void()>) {}

PixelLayout Win32Host::preferredLayout() { return PixelLayout::Rgb565; }

void Win32Host::showIfDue() {
  if (pacing_.due(::GetTickCount())) showNow();
}

void Win32Host::showNow() {
  pacing_.shown(::GetTickCount());
  if (window_ == nullptr) return;
  HDC dc = ::GetDC(window_);
  if (dc == nullptr) return;
  paint(dc);
  ::ReleaseDC(window_, dc);
}

bool Win32Host::openAudio(AudioSource* source, int& sampleRate) { return audio_.open(source, sampleRate); }

void Win32Host::closeAudio() { audio_.close(); }

}  // namespace host::windows
