// A window whose procedure is the shell's, over a TimedHost, with the shell
// state reset before and after each test.
#pragma once

#include <gtest/gtest.h>

#include "platform/host/host.h"
#include "platform/win32/windows.h"
#include "shell/program.h"
#include "tests/support/shell_reset.h"
#include "shell/shell_state.h"
#include "sound/sound_sample.h"
#include "test_mode.h"
#include "timed_host.h"

namespace shell_test {

// Test base for the shell. SetUp installs the TimedHost as current, resets the shell state and
// creates the window. TearDown undoes these in reverse order: it destroys the window only if a
// test has not already done so, and drains the queue so a posted WM_QUIT cannot reach the next
// test.
class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fake host is made current first, so the reset and window creation that follow run
    // against it.
    host::setCurrent(&fake);
    resetShellState();
    window = createWindow();
    ASSERT_NE(window, nullptr);
  }

  void TearDown() override {
    if (win32::IsWindow(window)) win32::DestroyWindow(window);
    drainQueue();
    resetShellState();
    host::setCurrent(nullptr);
  }

  // Subclasses override this to supply another window. The default registers a class whose
  // procedure is shellWindowProc and shows a 640x480 popup.
  virtual win32::HWND createWindow() {
    win32::WNDCLASSA windowClass;
    windowClass.lpfnWndProc = shellWindowProc;
    windowClass.lpszClassName = "ShellTest";
    win32::RegisterClassA(&windowClass);
    win32::HWND created = win32::CreateWindowExA(0, "ShellTest", "ShellTest", win32::WS_POPUP, 0, 0, 640,
                                                 480, nullptr, nullptr, nullptr, nullptr);
    win32::ShowWindow(created, win32::SW_SHOW);
    return created;
  }

  // The first mode, pushed and activated as start-up does it.
  TestMode* startWith(const char* name, bool ticking = false) {
    auto* mode = new TestMode(name, log, ticking);
    currentMode = mode;
    modeStack.push(mode);
    // activate runs after the push, as start-up does it, and the log is then cleared so tests see
    // only later events.
    mode->activate();
    log.clear();
    return mode;
  }

  win32::LRESULT send(win32::UINT message, win32::WPARAM wParam = 0, win32::LPARAM lParam = 0) {
    // Calls the procedure directly, so each message is handled at once rather than through the
    // queue.
    return shellWindowProc(window, message, wParam, lParam);
  }
  win32::LRESULT pressKey(int key) { return send(win32::WM_KEYDOWN, static_cast<win32::WPARAM>(key)); }

  bool quitPosted() {
    win32::MSG msg;
    // Every queued message is removed while looking, and the search stops at the first WM_QUIT,
    // dropping the messages before it.
    while (win32::PeekMessageA(&msg, nullptr, 0, 0, win32::PM_REMOVE)) {
      if (msg.message == win32::WM_QUIT) return true;
    }
    return false;
  }

  void drainQueue() {
    win32::MSG msg;
    while (win32::PeekMessageA(&msg, nullptr, 0, 0, win32::PM_REMOVE)) {
    }
  }

  TimedHost fake;
  win32::HWND window = nullptr;
  Log log;
};

}  // namespace shell_test
