// The Win32 host when the screen's scale changes under its window (the
// program is per-monitor DPI aware): Windows sends WM_DPICHANGED with the
// rectangle it suggests. Wine never sends it, so the test does, from the
// host's own thread, as the system would.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <optional>

#include "platform/host/host.h"
#include "platform/host/win32/win32_host.h"

namespace {

const host::AppIdentity APP{"wuzzles-scale-test", "org.example.test", "Scale test", 640, 480, "Scale test"};

struct Point {
  int x;
  int y;
};

class ScaleChange : public ::testing::Test {
 protected:
  void open(bool desktopWindow) {
    host_ = host::windows::createWin32Host(APP, desktopWindow);
    ASSERT_NE(host_, nullptr);
    ASSERT_TRUE(host_->openWindow(640, 480, true));
    window_ = ::FindWindowA(APP.name.c_str(), nullptr);
    ASSERT_NE(window_, nullptr);
  }

  void changeScale(RECT suggested) {
    ::SendMessageA(window_, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  }

  // The outer rectangle whose client area is width x height at left, top.
  RECT outerFor(int left, int top, int width, int height) const {
    RECT rect{0, 0, width, height};
    ::AdjustWindowRectEx(&rect, static_cast<DWORD>(::GetWindowLongPtrA(window_, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrA(window_, GWL_EXSTYLE)));
    return RECT{left, top, left + rect.right - rect.left, top + rect.bottom - rect.top};
  }

  // Where the game hears a pointer moved to x, y of the client area.
  std::optional<Point> pointerAt(int x, int y) {
    host::Event event;
    while (host_->pollEvent(event)) {
    }
    // Heard before anything the window system sends after it (the real
    // pointer's own moves).
    ::SendMessageA(window_, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    while (host_->pollEvent(event)) {
      if (event.type == host::EventType::MouseMove) return Point{event.x, event.y};
    }
    return std::nullopt;
  }

  void expectPointer(int x, int y, int gameX, int gameY) {
    SCOPED_TRACE(testing::Message() << "client " << x << "," << y);
    const std::optional<Point> heard = pointerAt(x, y);
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->x, gameX);
    EXPECT_EQ(heard->y, gameY);
  }

  void TearDown() override {
    if (host_) host_->closeWindow();
  }

  std::unique_ptr<host::Host> host_;
  HWND window_ = nullptr;
};

TEST_F(ScaleChange, ADesktopWindowTakesTheSuggestedRectangleAndLetterboxesInIt) {
  open(true);
  // A 960x600 client area: the 4:3 picture is 800x600, with bars of 80 at
  // the sides.
  const RECT suggested = outerFor(20, 30, 960, 600);
  changeScale(suggested);
  RECT now{};
  ASSERT_TRUE(::GetWindowRect(window_, &now));
  EXPECT_EQ(now.left, suggested.left);
  EXPECT_EQ(now.top, suggested.top);
  EXPECT_EQ(now.right, suggested.right);
  EXPECT_EQ(now.bottom, suggested.bottom);
  RECT client{};
  ASSERT_TRUE(::GetClientRect(window_, &client));
  ASSERT_EQ(client.right, 960);
  ASSERT_EQ(client.bottom, 600);

  const struct {
    int x, y, gameX, gameY;
  } cases[] = {
      {80, 0, 0, 0},        // the picture's top-left corner
      {480, 300, 320, 240},  // its middle
      {879, 599, 639, 479},  // its bottom-right pixel
      {10, 300, 0, 240},     // on the left bar: the nearest edge
      {950, 0, 639, 0},      // on the right bar
  };
  for (const auto& c : cases) expectPointer(c.x, c.y, c.gameX, c.gameY);
}

TEST_F(ScaleChange, FullScreenKeepsCoveringTheScreen) {
  open(false);
  changeScale(RECT{100, 100, 500, 400});
  RECT now{};
  ASSERT_TRUE(::GetWindowRect(window_, &now));
  EXPECT_EQ(now.left, 0);
  EXPECT_EQ(now.top, 0);
  EXPECT_EQ(now.right, ::GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(now.bottom, ::GetSystemMetrics(SM_CYSCREEN));
  // The middle of the screen is the middle of the picture.
  expectPointer(now.right / 2, now.bottom / 2, 320, 240);
}

}  // namespace
