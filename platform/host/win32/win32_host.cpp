#include "platform/host/win32/win32_host.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/host/win32/win32_host_impl.h"

namespace host::windows {

std::unique_ptr<Host> createWin32Host(const AppIdentity& app) {
  HINSTANCE instance = ::GetModuleHandleA(nullptr);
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
  return std::make_unique<Win32Host>(instance, app);
}

Win32Host::Win32Host(HINSTANCE instance, AppIdentity app)
    : instance_(instance), app_(std::move(app)), width_(app_.pictureWidth), height_(app_.pictureHeight) {}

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
    DWORD wait = forever ? INFINITE : timeoutMs - elapsed;
    if (screenDirty_) wait = std::min(wait, msUntilShowDue());
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, wait, QS_ALLINPUT);
    pumpMessages();
  }
}

void Win32Host::queue(const Event& event) {
  if (!modal_) {
    pending_.push_back(event);
    return;
  }
  if (event.type == EventType::Close) modalClose_ = true;
  if (event.type == EventType::Activate) modalActive_ = event.active;
}

void Win32Host::beginModal() {
  modal_ = true;
  modalClose_ = false;
  modalActive_.reset();
  // What the game drew last stays visible behind the box.
  if (screenDirty_) showNow();
}

void Win32Host::endModal() {
  modal_ = false;
  if (modalActive_) {
    Event event;
    event.type = EventType::Activate;
    event.active = *modalActive_;
    pending_.push_back(event);
  }
  if (modalClose_) {
    Event event;
    event.type = EventType::Close;
    pending_.push_back(event);
  }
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
  const int windowWidth = fullscreen ? desktopWidth() : width_;
  const int windowHeight = fullscreen ? desktopHeight() : height_;
  window_ = ::CreateWindowExA(fullscreen ? WS_EX_APPWINDOW : 0, app_.name.c_str(), app_.windowTitle.c_str(), WS_POPUP, 0, 0,
                              windowWidth, windowHeight, nullptr, nullptr, instance_, this);
  if (window_ == nullptr) {
    const std::string reason = "The game's window cannot be made (error " + std::to_string(::GetLastError()) + ").";
    std::fprintf(stderr, "%s: %s\n", app_.name.c_str(), reason.c_str());
    // A program without a console: the player learns it from a box.
    ::MessageBoxA(nullptr, reason.c_str(), app_.windowTitle.c_str(), MB_OK | MB_ICONERROR);
    windowFailed_ = true;
    return false;
  }
  HDC screen = ::GetDC(nullptr);
  const int refresh = screen != nullptr ? ::GetDeviceCaps(screen, VREFRESH) : 0;
  if (screen != nullptr) ::ReleaseDC(nullptr, screen);
  if (refresh > 1) refreshMs_ = 1000u / static_cast<DWORD>(refresh);
  ::ShowWindow(window_, SW_SHOW);
  ::SetForegroundWindow(window_);
  ::UpdateWindow(window_);
  screenDirty_ = true;
  showNow();
  return true;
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
  screenDirty_ = true;
}

void Win32Host::screenChanged() { screenDirty_ = true; }

void Win32Host::presentNow() { showNow(); }

// GDI keeps no picture of ours that could be lost: the frame is drawn from
// the game's own memory each time.
void Win32Host::setSurfaceLossHandler(std::function<void()>) {}

PixelLayout Win32Host::preferredLayout() { return PixelLayout::Rgb565; }

DWORD Win32Host::msUntilShowDue() const {
  const DWORD since = ::GetTickCount() - lastShown_;
  return since >= refreshMs_ ? 0 : refreshMs_ - since;
}

void Win32Host::showIfDue() {
  if (screenDirty_ && msUntilShowDue() == 0) showNow();
}

void Win32Host::showNow() {
  screenDirty_ = false;
  lastShown_ = ::GetTickCount();
  if (window_ == nullptr) return;
  HDC dc = ::GetDC(window_);
  if (dc == nullptr) return;
  paint(dc);
  ::ReleaseDC(window_, dc);
}

bool Win32Host::openAudio(AudioSource* source, int& sampleRate) { return audio_.open(source, sampleRate); }

void Win32Host::closeAudio() { audio_.close(); }

}  // namespace host::windows
