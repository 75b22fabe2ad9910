// A small mode for driving the shell: it logs what happens to it and runs a
// hook on each message it is given.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win32/windows.h"
#include "shell/game_mode.h"
#include "shell/shell_state.h"

namespace shell_test {

using Log = std::vector<std::string>;

class TestMode : public GameMode {
 public:
  TestMode(const char* name, Log& log, bool ticking = false)
      : GameMode(KIND_OTHER, name), log_(log), ticking_(ticking) {}
  ~TestMode() override { log_.push_back(std::string(name()) + ":destroy"); }

  void activate() override {
    log_.push_back(std::string(name()) + ":activate");
    if (ticking_) tickingMode = this;
  }
  void deactivate() override {
    log_.push_back(std::string(name()) + ":deactivate");
    if (ticking_) tickingMode = nullptr;
  }
  void tick() override {
    tickTimes.push_back(win32::GetTickCount());
    if (onTick) onTick();
  }
  win32::LRESULT handleMessage(win32::HWND, win32::UINT message, win32::WPARAM wParam, win32::LPARAM) override {
    if (message == win32::WM_KEYDOWN) keysSeen.push_back(static_cast<int>(wParam));
    if (onMessage) onMessage(message, wParam);
    return 0;
  }

  // Transition requests, made as the protocol asks: pendingMode first.
  void openOver(GameMode* next) {
    pendingMode = next;
    request = REQUEST_PUSH;
  }
  void close(GameMode* replacement = nullptr) {
    pendingMode = replacement;
    request = REQUEST_POP;
  }

  std::function<void(win32::UINT, win32::WPARAM)> onMessage;
  std::function<void()> onTick;
  std::vector<win32::DWORD> tickTimes;
  std::vector<int> keysSeen;

 private:
  Log& log_;
  bool ticking_;
};

}  // namespace shell_test
