/*
 * Routes each window message first to the current mode, then to the shell's own handling. After
 * the mode handles a message, its request field is read and cleared. A push deactivates the
 * current mode and stacks pendingMode. A pop deletes the top mode and may stack pendingMode in its
 * place. Either way the new top is activated and the window repainted. The shell step then handles
 * quitting on Escape, mute, file drops, activation for the frame loop, the pointer and recorded
 * left clicks.
 */
#include "display/mouse_cursor.h"
#include "platform/win32/drag_drop.h"
#include "platform/win32/windows.h"
#include "shell/program.h"
#include "shell/shell_state.h"
#include "sound/sound_sample.h"

namespace {

constexpr int KEY_M = 'M';

void reportFailure(win32::HWND window, const char* text) {
  win32::MessageBoxA(window, text, "Game Failure", win32::MB_OK);
  // Destroying the window ends the program through the quit message posted on WM_DESTROY.
  win32::DestroyWindow(window);
}

// A pending mode that the stack already holds, or that is the mode being
// destroyed, is stale: pushing it would hand one mode to the stack twice.
bool pushPending(GameMode* destroyed) {
  if (pendingMode == nullptr || pendingMode == destroyed) return false;
  if (modeStack.seek(pendingMode) != nullptr) return false;
  modeStack.push(pendingMode);
  return true;
}

void activateTop(win32::HWND window) {
  currentMode = modeStack.top();
  currentMode->activate();
  currentMode->request = REQUEST_NONE;
  win32::InvalidateRect(window, nullptr, win32::FALSE);
}

void pushTransition(win32::HWND window) {
  currentMode->deactivate();
  if (!pushPending(nullptr)) reportFailure(window, "No new game mode; expected one!");
  activateTop(window);
}

void popTransition(win32::HWND window) {
  GameMode* popped = modeStack.pop();
  // currentMode may be the mode about to be deleted, so it is cleared first and never left
  // pointing at freed memory.
  currentMode = nullptr;
  if (popped != nullptr) {
    popped->deactivate();
    delete popped;
  }
  // Passing the popped mode makes a pendingMode that pointed at it count as stale, so a deleted
  // mode is never pushed.
  pushPending(popped);
  if (modeStack.top() == nullptr) {
    reportFailure(window, "No game mode on stack; expected one!");
    return;
  }
  activateTop(window);
}

void modeStep(win32::HWND window, win32::UINT message, win32::WPARAM wParam, win32::LPARAM lParam) {
  if (currentMode == nullptr) return;
  currentMode->handleMessage(window, message, wParam, lParam);
  // The request is taken and cleared before the transition, which may replace currentMode;
  // activateTop also clears the new mode's request.
  std::int32_t request = currentMode->request;
  currentMode->request = REQUEST_NONE;
  if (request == REQUEST_PUSH) {
    pushTransition(window);
  } else if (request == REQUEST_POP) {
    popTransition(window);
  }
}

void toggleMute() {
  // savedVolume doubles as the muted flag: nonzero means muted. Muting at volume 0 stores 0, so
  // there is nothing to restore.
  if (savedVolume != 0) {
    masterVolume = savedVolume;
    savedVolume = 0;
  } else {
    savedVolume = masterVolume;
    masterVolume = 0;
  }
}

win32::LRESULT keyDown(win32::HWND window, win32::UINT message, win32::WPARAM wParam,
                       win32::LPARAM lParam) {
  // After F11 the next key goes straight to the default handler, so Escape or M then does nothing.
  if (skipNextKey) {
    skipNextKey = false;
    return win32::DefWindowProcA(window, message, wParam, lParam);
  }
  switch (wParam) {
    case win32::VK_ESCAPE:
      win32::DestroyWindow(window);
      return 0;
    case KEY_M:
      toggleMute();
      break;
    case win32::VK_F11:
      skipNextKey = true;
      break;
    default:
      break;
  }
  return win32::DefWindowProcA(window, message, wParam, lParam);
}

win32::LRESULT shellStep(win32::HWND window, win32::UINT message, win32::WPARAM wParam,
                         win32::LPARAM lParam) {
  switch (message) {
    case win32::WM_CREATE:
      // Eggs dropped on the window, or handed over by a second copy, hatch.
      win32::DragAcceptFiles(window, win32::TRUE);
      break;
    case win32::WM_DROPFILES:
      // The top mode has read the drop, if it takes files at all.
      win32::DragFinish(reinterpret_cast<win32::HDROP>(wParam));
      return 0;
    case win32::WM_DESTROY:
      win32::PostQuitMessage(0);
      break;
    case win32::WM_ACTIVATE:
      // The frame loop stops ticking while this is set.
      appInactive = win32::LOWORD(wParam) == win32::WA_INACTIVE;
      break;
    case win32::WM_SETCURSOR:
      // The system must never change the pointer over the window.
      return 1;
    case win32::WM_KEYDOWN:
      return keyDown(window, message, wParam, lParam);
    case win32::WM_MOUSEMOVE:
      if (mouseCursor != nullptr) mouseCursor->move(win32::GET_X_LPARAM(lParam), win32::GET_Y_LPARAM(lParam));
      return 0;
    case win32::WM_LBUTTONDOWN:
      // Left presses are stored as a pending click; the other button messages are swallowed.
      clickX = win32::GET_X_LPARAM(lParam);
      clickY = win32::GET_Y_LPARAM(lParam);
      clickPending = true;
      return 0;
    case win32::WM_LBUTTONUP:
    case win32::WM_RBUTTONDOWN:
    case win32::WM_RBUTTONUP:
      return 0;
    default:
      break;
  }
  return win32::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

win32::LRESULT shellWindowProc(win32::HWND window, win32::UINT message, win32::WPARAM wParam,
                               win32::LPARAM lParam) {
  // The mode sees each message first, when there is one; only the shell step's return value
  // reaches the system.
  modeStep(window, message, wParam, lParam);
  return shellStep(window, message, wParam, lParam);
}
