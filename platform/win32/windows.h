// Window classes, the one window, its message queue, message boxes, cursors,
// system metrics, the millisecond counter and MCI: the subset the game calls.
#pragma once

#include <cstdint>

#include "platform/host/virtual_keys.h"
#include "platform/win32/types.h"

namespace win32 {

// Messages (documented values).
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;

// WM_ACTIVATE low word.
constexpr WORD WA_INACTIVE = 0;
constexpr WORD WA_ACTIVE = 1;

// Mouse button state bits carried in wParam of mouse messages.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;

// Virtual-key codes, as the host delivers them.
constexpr int VK_BACK = host::VKEY_BACK;
constexpr int VK_TAB = host::VKEY_TAB;
constexpr int VK_RETURN = host::VKEY_RETURN;
constexpr int VK_ESCAPE = host::VKEY_ESCAPE;
constexpr int VK_SPACE = host::VKEY_SPACE;
constexpr int VK_LEFT = host::VKEY_LEFT;
constexpr int VK_UP = host::VKEY_UP;
constexpr int VK_RIGHT = host::VKEY_RIGHT;
constexpr int VK_DOWN = host::VKEY_DOWN;
constexpr int VK_DELETE = host::VKEY_DELETE;
constexpr int VK_F1 = host::VKEY_F1;
constexpr int VK_F11 = host::VKEY_F11;

// Window class and window styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr DWORD WS_POPUP = 0x80000000u;
constexpr DWORD WS_EX_TOPMOST = 0x00000008u;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;

// PeekMessage options.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// Message boxes.
constexpr UINT MB_OK = 0x00000000u;
constexpr UINT MB_YESNO = 0x00000004u;
constexpr UINT MB_ICONERROR = 0x00000010u;
constexpr UINT MB_ICONWARNING = 0x00000030u;
constexpr UINT MB_TYPEMASK = 0x0000000Fu;
constexpr int IDOK = 1;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// System metrics.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;

// Stock cursors and icons, as the integer resources they are.
const char* const IDC_ARROW = reinterpret_cast<const char*>(32512);
const char* const IDC_WAIT = reinterpret_cast<const char*>(32514);
const char* const IDI_APPLICATION = reinterpret_cast<const char*>(32512);

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
};

struct WNDCLASSA {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = nullptr;
  HICON hIcon = nullptr;
  HCURSOR hCursor = nullptr;
  void* hbrBackground = nullptr;
  const char* lpszMenuName = nullptr;
  const char* lpszClassName = nullptr;
};

// Returns a non-zero atom on success.
WORD RegisterClassA(const WNDCLASSA* windowClass);

// Creates the one window of the process. Sends WM_NCCREATE, then WM_CREATE
// through the class procedure; a procedure answering 0 to the first or -1 to
// the second makes creation fail (null). The host's
// window appears (full screen or windowed) when it is shown.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                     int x, int y, int width, int height, HWND parent, void* menu,
                     HINSTANCE instance, void* param);
BOOL ShowWindow(HWND window, int showCommand);
BOOL UpdateWindow(HWND window);
// Delivers WM_DESTROY to the window procedure before it returns.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);

// Sends straight to the window procedure (re-entrant), as the system does.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// PeekMessageA pumps host events into the queue first and never waits.
BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
// Waits for a message; returns 0 for WM_QUIT, else non-zero.
BOOL GetMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
void PostQuitMessage(int exitCode);
// WM_NCCREATE answers TRUE; WM_CLOSE destroys the window; everything else
// answers 0.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Blocks until a message is waiting or timeoutMs has passed, whichever comes
// first (INFINITE: no timeout). Returns true when a message is waiting.
// Our stand-in for MsgWaitForMultipleObjects with no handles.
constexpr DWORD INFINITE = 0xFFFFFFFFu;
bool WaitForMessage(DWORD timeoutMs);

// Modal: the host shows it; returns IDOK, or IDYES / IDNO for MB_YESNO.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

// Cursors: the host shows the system pointer only while an arrow or the wait
// cursor is set; SetCursor(nullptr) hides it.
HCURSOR LoadCursorA(HINSTANCE instance, const char* name);
HCURSOR SetCursor(HCURSOR cursor);
HICON LoadIconA(HINSTANCE instance, const char* name);

int GetSystemMetrics(int index);

// The host's millisecond clock as a wrapping 32-bit value.
DWORD GetTickCount();

// No compact-disc device exists: every command fails harmlessly (non-zero).
DWORD mciSendStringA(const char* command, char* returnBuffer, UINT returnLength, HWND callback);

// The main window, for code that needs it without a handle at hand.
HWND currentWindow();

}  // namespace win32
