#include "platform/win32/windows.h"
#include "shell/program.h"
#include "shell/shell_state.h"

namespace {

// Ticks are at least this far apart, in milliseconds.
constexpr win32::DWORD TICK_INTERVAL = 34;

}  // namespace

int runFrameLoop() {
  win32::MSG msg;
  for (;;) {
    if (win32::PeekMessageA(&msg, nullptr, 0, 0, win32::PM_NOREMOVE)) {
      if (!win32::GetMessageA(&msg, nullptr, 0, 0)) break;
      win32::TranslateMessage(&msg);
      win32::DispatchMessageA(&msg);
      continue;
    }
    // Nothing can tick: sleep until a message changes that.
    if (tickingMode == nullptr || appInactive) {
      win32::WaitForMessage(win32::INFINITE);
      continue;
    }
    // Unsigned arithmetic keeps ticking across the counter's wrap.
    win32::DWORD elapsed = win32::GetTickCount() - lastTickTime;
    if (elapsed < TICK_INTERVAL) {
      win32::WaitForMessage(TICK_INTERVAL - elapsed);
      continue;
    }
    lastTickTime = win32::GetTickCount();
    ++tickCount;
    tickingMode->tick();
  }
  return static_cast<int>(msg.wParam);
}
