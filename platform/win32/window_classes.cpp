/*
 * Keeps the process-wide map from class name to window procedure that window creation looks
 * procedures up in.
 */
#include <map>
#include <string>

#include "platform/win32/window_state.h"

namespace win32 {

namespace {

std::map<std::string, WNDPROC>& classRegistry() {
  static std::map<std::string, WNDPROC> classes;
  return classes;
}

}  // namespace

WORD RegisterClassA(const WNDCLASSA* windowClass) {
  if (windowClass == nullptr || windowClass->lpszClassName == nullptr ||
      windowClass->lpfnWndProc == nullptr) {
    return 0;
  }
  auto& classes = classRegistry();
  // A class name can be registered once, as on the real system.
  auto [it, inserted] = classes.emplace(windowClass->lpszClassName, windowClass->lpfnWndProc);
  if (!inserted) return 0;
  // The atom grows with the registry size: the first class gets 0xC001, the second 0xC002.
  return static_cast<WORD>(0xC000 + classes.size());
}

namespace detail {

WNDPROC findClass(const char* className) {
  // A null name finds nothing rather than building a string from null.
  if (className == nullptr) return nullptr;
  auto& classes = classRegistry();
  auto it = classes.find(className);
  return it == classes.end() ? nullptr : it->second;
}

}  // namespace detail

}  // namespace win32
