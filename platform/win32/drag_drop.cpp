/*
 * Keeps dropped file lists in a map keyed by numbered tokens. makeDrop stores a list and returns
 * its token as the HDROP that WM_DROPFILES carries; DragQueryFileA and DragQueryPoint read the
 * entry, and DragFinish erases it. DragAcceptFiles sets a live window's flag, which acceptsFiles
 * reports.
 */
#include "platform/win32/drag_drop.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>

#include "platform/win32/window_state.h"

namespace win32 {

namespace {

// The index that asks DragQueryFileA for the number of files rather than a name.
constexpr UINT COUNT_FILES = 0xFFFFFFFFu;

struct Drop {
  std::vector<std::string> files;
  bool atPoint = false;
  POINT point;
};

// Handles are tokens, never addresses: a finished handle finds nothing.
std::map<std::uintptr_t, Drop>& drops() {
  static std::map<std::uintptr_t, Drop> live;
  return live;
}

std::uintptr_t dropsMade = 0;

Drop* findDrop(HDROP handle) {
  auto found = drops().find(reinterpret_cast<std::uintptr_t>(handle));
  return found == drops().end() ? nullptr : &found->second;
}

}  // namespace

namespace detail {

HDROP makeDrop(std::vector<std::string> files, bool atPoint, POINT point) {
  // The tokens run 0x20010, 0x20020, and so on, so none is zero and each drop gets a new one.
  std::uintptr_t token = 0x20000 + ++dropsMade * 0x10;
  drops()[token] = Drop{std::move(files), atPoint, point};
  return reinterpret_cast<HDROP>(token);
}

bool acceptsFiles(HWND handle) {
  Window* target = liveWindow(handle);
  return target != nullptr && target->acceptsFiles;
}

}  // namespace detail

void DragAcceptFiles(HWND handle, BOOL accept) {
  // A handle with no live window is ignored.
  if (detail::Window* target = detail::liveWindow(handle); target != nullptr) target->acceptsFiles = accept != FALSE;
}

UINT DragQueryFileA(HDROP handle, UINT index, char* buffer, UINT size) {
  const Drop* drop = findDrop(handle);
  if (drop == nullptr) return 0;
  if (index == COUNT_FILES) return static_cast<UINT>(drop->files.size());
  if (index >= drop->files.size()) return 0;
  const std::string& name = drop->files[index];
  if (buffer == nullptr) return static_cast<UINT>(name.size());
  if (size == 0) return 0;
  // A 10-character name with size 5 copies 4 characters and the NUL, and returns 4.
  const std::size_t copied = std::min<std::size_t>(name.size(), size - 1);
  std::memcpy(buffer, name.data(), copied);
  buffer[copied] = '\0';
  return static_cast<UINT>(copied);
}

BOOL DragQueryPoint(HDROP handle, POINT* point) {
  const Drop* drop = findDrop(handle);
  const bool atPoint = drop != nullptr && drop->atPoint;
  // An unknown handle, or a drop without a point, gives (0, 0) and FALSE.
  if (point != nullptr) *point = atPoint ? drop->point : POINT{};
  return atPoint ? TRUE : FALSE;
}

// Erasing an unknown token does nothing, so a second DragFinish on the same handle has no effect.
void DragFinish(HDROP handle) { drops().erase(reinterpret_cast<std::uintptr_t>(handle)); }

}  // namespace win32
