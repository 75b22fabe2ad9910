#include "platform/host/headless/close_request.h"

#include <atomic>

#include <windows.h>

namespace headless {

namespace {

// Windows ends a console program about five seconds after a close, log-off
// or shut-down event; the handler gives way a little before that.
constexpr DWORD ANSWER_BOUND_MS = 4500;

std::atomic<bool> requested{false};
// Never closed: a handler's thread may still wait on it while the process
// ends, and the system closes it then.
HANDLE doneEvent = nullptr;

void requestAndWait() {
  requested.store(true);
  if (doneEvent != nullptr) ::WaitForSingleObject(doneEvent, ANSWER_BOUND_MS);
}

// Runs on a thread of its own. The process ends when it returns from a
// close, log-off or shut-down, so it waits for the game's save.
BOOL WINAPI onConsoleEvent(DWORD /*event*/) {
  requestAndWait();
  return TRUE;
}

// A program that loads GDI (the text rasteriser does) hears of log-off and
// shut-down only as a window does; the process ends once this returns.
LRESULT CALLBACK onSessionMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_QUERYENDSESSION) return TRUE;
  if (message == WM_ENDSESSION) {
    if (wParam != FALSE) requestAndWait();
    return 0;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

// A hidden top-level window (a message-only one is not told of the
// session's end) and its message loop, for the rest of the process.
DWORD WINAPI listenForSessionEnd(LPVOID /*unused*/) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = onSessionMessage;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"WuzzlesHeadlessSession";
  if (::RegisterClassW(&windowClass) == 0) return 1;
  HWND window = ::CreateWindowExW(0, windowClass.lpszClassName, L"", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
  // No window system (Wine without a display): only the console's events.
  if (window == nullptr) return 1;
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
  return 0;
}

}  // namespace

void catchCloseRequests() {
  if (doneEvent != nullptr) return;
  doneEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ::SetConsoleCtrlHandler(onConsoleEvent, TRUE);
  if (HANDLE thread = ::CreateThread(nullptr, 0, listenForSessionEnd, nullptr, 0, nullptr)) ::CloseHandle(thread);
}

bool closeRequested() { return requested.load(); }

void closeRequestsDone() {
  if (doneEvent != nullptr) ::SetEvent(doneEvent);
}

}  // namespace headless
