/*
 * Answers the game's message box, cursor, icon, metrics, tick and MCI calls through the current
 * host. Stock cursor and icon names are integers, made into handle tokens by adding a base for
 * each kind. SetCursor returns the previous cursor and shows the host pointer whenever the new one
 * is not null.
 */
#include <cstdint>
#include <cstring>

#include "platform/host/host.h"
#include "platform/win32/windows.h"

namespace win32 {

namespace {

// Stock resources are small integers passed as names; their handles are
// tokens in ranges of their own, never addresses.
constexpr std::uintptr_t kFirstStockId = 32512;
constexpr std::uintptr_t kLastStockCursor = 32651;
constexpr std::uintptr_t kLastStockIcon = 32518;
// E.g. IDC_ARROW, 32512, becomes 0x100000 + 32512, and IDI_APPLICATION, also 32512, becomes
// 0x200000 + 32512, so the two kinds never share a handle.
constexpr std::uintptr_t kCursorBase = 0x100000;
constexpr std::uintptr_t kIconBase = 0x200000;

std::uintptr_t stockId(const char* name) { return reinterpret_cast<std::uintptr_t>(name); }

HCURSOR currentCursor = nullptr;

// MCIERR_INVALID_DEVICE_NAME: no compact-disc device exists.
constexpr DWORD kNoSuchDevice = 263;

}  // namespace

int MessageBoxA(HWND /*owner*/, const char* text, const char* caption, UINT type) {
  if ((type & MB_TYPEMASK) == MB_YESNO) {
    // A null caption becomes "Error" and null text becomes empty; the host's yes or no answer
    // becomes IDYES or IDNO.
    return host::current().askYesNo(caption != nullptr ? caption : "Error", text != nullptr ? text : "") ? IDYES
                                                                                                         : IDNO;
  }
  host::current().messageBox(caption != nullptr ? caption : "Error", text != nullptr ? text : "",
                             (type & MB_ICONERROR) == MB_ICONERROR);
  return IDOK;
}

HCURSOR LoadCursorA(HINSTANCE /*instance*/, const char* name) {
  std::uintptr_t id = stockId(name);
  // Any id outside 32512..32651 gives null.
  if (id < kFirstStockId || id > kLastStockCursor) return nullptr;
  return reinterpret_cast<HCURSOR>(kCursorBase + id);
}

HICON LoadIconA(HINSTANCE /*instance*/, const char* name) {
  std::uintptr_t id = stockId(name);
  if (id < kFirstStockId || id > kLastStockIcon) return nullptr;
  return reinterpret_cast<HICON>(kIconBase + id);
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR previous = currentCursor;
  currentCursor = cursor;
  host::current().showSystemPointer(cursor != nullptr);
  return previous;
}

// Only the two screen sizes are known; every other index answers 0.
int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
      return host::current().desktopWidth();
    case SM_CYSCREEN:
      return host::current().desktopHeight();
    default:
      return 0;
  }
}

DWORD GetTickCount() { return host::current().ticks(); }

DWORD mciSendStringA(const char* /*command*/, char* returnBuffer, UINT returnLength,
                     HWND /*callback*/) {
  // Empties the answer buffer when it has room for the terminator.
  if (returnBuffer != nullptr && returnLength > 0) returnBuffer[0] = '\0';
  return kNoSuchDevice;
}

}  // namespace win32
