/*
 * Keeps one process-wide message queue for the window layer. queueEvent turns host input events
 * into window messages, and it also tracks the pointer position and the left and right button
 * state that are stamped onto each message. PeekMessageA, GetMessageA and WaitForMessage first
 * pump host events. takeMessage then scans the deque in posting order for the first message that
 * fits the window and range filter. WM_QUIT is never queued: it is held as a pending flag and
 * code, and it is handed out only once no other matching message remains.
 */
#include <deque>

#include "platform/host/host.h"
#include "platform/win32/drag_drop.h"
#include "platform/win32/window_state.h"

namespace win32 {

namespace {

struct QueueState {
  std::deque<MSG> messages;
  bool quitPending = false;
  int quitCode = 0;
  bool leftDown = false;
  bool rightDown = false;
  // Last pointer position from host mouse input; every message made here carries it as pt, key
  // messages included.
  POINT mouse;
};

QueueState& queue() {
  static QueueState state;
  return state;
}

// Builds the MK_ wParam from the tracked buttons; e.g. left held and right up gives MK_LBUTTON,
// 0x0001.
WPARAM buttonState() {
  WPARAM state = 0;
  if (queue().leftDown) state |= MK_LBUTTON;
  if (queue().rightDown) state |= MK_RBUTTON;
  return state;
}

MSG makeMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg;
  msg.hwnd = handle;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = host::current().ticks();
  msg.pt = queue().mouse;
  return msg;
}

void queueEvent(const host::Event& event) {
  HWND handle = currentWindow();
  // Input for a window that is gone has nobody to go to.
  if (handle == nullptr) return;
  QueueState& state = queue();
  switch (event.type) {
    case host::EventType::MouseMove:
    case host::EventType::ButtonDown:
    case host::EventType::ButtonUp: {
      state.mouse.x = event.x;
      state.mouse.y = event.y;
      UINT message = WM_MOUSEMOVE;
      if (event.type != host::EventType::MouseMove) {
        bool down = event.type == host::EventType::ButtonDown;
        bool left = event.button == host::MouseButton::Left;
        (left ? state.leftDown : state.rightDown) = down;
        message = left ? (down ? WM_LBUTTONDOWN : WM_LBUTTONUP)
                       : (down ? WM_RBUTTONDOWN : WM_RBUTTONUP);
      }
      state.messages.push_back(
          makeMessage(handle, message, buttonState(), MAKELPARAM(event.x, event.y)));
      break;
    }
    case host::EventType::KeyDown:
    case host::EventType::KeyUp:
      state.messages.push_back(makeMessage(
          handle, event.type == host::EventType::KeyDown ? WM_KEYDOWN : WM_KEYUP,
          static_cast<WPARAM>(event.key), 0));
      break;
    case host::EventType::Activate:
      state.messages.push_back(
          makeMessage(handle, WM_ACTIVATE, event.active ? WA_ACTIVE : WA_INACTIVE, 0));
      break;
    case host::EventType::Close:
      state.messages.push_back(makeMessage(handle, WM_CLOSE, 0, 0));
      break;
    case host::EventType::FilesDropped: {
      // A window that never asked for files does not get them, as on Windows.
      if (!detail::acceptsFiles(handle) || event.files.empty()) break;
      POINT point;
      point.x = event.x;
      point.y = event.y;
      // The drop handle travels in wParam; if the window goes before the message is read,
      // dropMessagesFor calls DragFinish on it.
      HDROP drop = detail::makeDrop(event.files, event.atPoint, point);
      state.messages.push_back(makeMessage(handle, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0));
      break;
    }
  }
}

// Drains every event the host has ready, stopping at the first false from pollEvent; it never
// waits.
void pumpHostEvents() {
  host::Host& host = host::current();
  host::Event event;
  while (host.pollEvent(event)) queueEvent(event);
}

// A null window matches any window, and a 0..0 range matches any message; e.g.
// WM_KEYDOWN..WM_KEYUP takes only 0x0100 and 0x0101.
bool matches(const MSG& msg, HWND window, UINT filterMin, UINT filterMax) {
  if (window != nullptr && msg.hwnd != window) return false;
  if (filterMin == 0 && filterMax == 0) return true;
  return msg.message >= filterMin && msg.message <= filterMax;
}

// WM_QUIT has no window, so only the range filter applies to it.
bool quitMatches(UINT filterMin, UINT filterMax) {
  return (filterMin == 0 && filterMax == 0) || (WM_QUIT >= filterMin && WM_QUIT <= filterMax);
}

// WM_QUIT comes after every other message, as the system orders it.
bool takeMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, bool remove) {
  QueueState& state = queue();
  // The first match in posting order wins; the loop returns straight after erase, so the
  // invalidated iterator is never advanced.
  for (auto it = state.messages.begin(); it != state.messages.end(); ++it) {
    if (!matches(*it, window, filterMin, filterMax)) continue;
    // A null msg still reports whether a match exists.
    if (msg != nullptr) *msg = *it;
    if (remove) state.messages.erase(it);
    return true;
  }
  if (state.quitPending && quitMatches(filterMin, filterMax)) {
    if (msg != nullptr) *msg = makeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(state.quitCode), 0);
    // Peeking without PM_REMOVE leaves the quit pending, so a later GetMessageA still sees it.
    if (remove) state.quitPending = false;
    return true;
  }
  return false;
}

// True if a call with no filter could take something.
bool anyMessage() { return !queue().messages.empty() || queue().quitPending; }

}  // namespace

namespace detail {

void dropMessagesFor(HWND handle) {
  auto& messages = queue().messages;
  // Removes every queued message whose hwnd equals handle and keeps the order of the rest.
  std::erase_if(messages, [handle](const MSG& msg) {
    if (msg.hwnd != handle) return false;
    // Nobody will read this drop now.
    if (msg.message == WM_DROPFILES) DragFinish(reinterpret_cast<HDROP>(msg.wParam));
    return true;
  });
}

}  // namespace detail

BOOL PostMessageA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null window posts to the thread; otherwise the window must exist.
  if (handle != nullptr && detail::liveWindow(handle) == nullptr) return FALSE;
  // WM_QUIT becomes the pending flag, not a queued entry, so it still comes last; its wParam is
  // the exit code.
  if (message == WM_QUIT) {
    PostQuitMessage(static_cast<int>(wParam));
    return TRUE;
  }
  queue().messages.push_back(makeMessage(handle, message, wParam, lParam));
  return TRUE;
}

BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
  pumpHostEvents();
  return takeMessage(msg, window, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0) ? TRUE
                                                                                       : FALSE;
}

BOOL GetMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax) {
  MSG taken;
  // Each peek pumps host events; when nothing matches, the call blocks in the host until some
  // event arrives and then tries again. Messages outside the filter stay queued and do not end the
  // wait.
  while (!PeekMessageA(&taken, window, filterMin, filterMax, PM_REMOVE)) {
    host::current().waitEvent(host::Host::kWaitForever);
  }
  if (msg != nullptr) *msg = taken;
  // FALSE only for WM_QUIT; taken is filled either way.
  return taken.message == WM_QUIT ? FALSE : TRUE;
}

// No WM_CHAR is ever made from key messages.
BOOL TranslateMessage(const MSG* /*msg*/) { return FALSE; }

LRESULT DispatchMessageA(const MSG* msg) {
  // Messages posted with no window have no procedure to reach and give 0.
  if (msg == nullptr || msg->hwnd == nullptr) return 0;
  return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) {
  // A second call before the quit is taken only replaces the code; one WM_QUIT is delivered.
  queue().quitPending = true;
  queue().quitCode = exitCode;
}

// Waits at most once, so an event that makes no message (such as files dropped on a window that
// refuses them) returns false before the timeout.
bool WaitForMessage(DWORD timeoutMs) {
  pumpHostEvents();
  if (anyMessage()) return true;
  host::current().waitEvent(timeoutMs);
  pumpHostEvents();
  return anyMessage();
}

}  // namespace win32
