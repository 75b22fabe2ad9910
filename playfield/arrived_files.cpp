// Files that reach the running game from outside it: dropped on its window,
// named on its command line, or handed over by a second copy of the game.
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/drag_drop.h"
#include "platform/win32/windows.h"
#include "playfield/arcade_mode.h"
#include "display/display.h"
#include "shell/shell_state.h"

namespace {

// Passing this index to DragQueryFile returns the number of dropped files instead of a name.
constexpr win32::UINT COUNT_FILES = 0xFFFFFFFFu;
constexpr const char* ARRIVED_CAPTION = "Wuzzles";

// The match ignores case and needs at least one character before the suffix: "Pet.EGG" passes,
// while ".egg" and "egg" fail.
bool isEggName(const std::string& name) {
  constexpr std::string_view suffix = ".egg";
  if (name.size() <= suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    const char c = name[name.size() - suffix.size() + i];
    if (std::tolower(static_cast<unsigned char>(c)) != suffix[i]) return false;
  }
  return true;
}

// The first call for each file gives the name's length without its NUL, so the buffer gets one
// more byte for the terminator.
std::vector<std::string> droppedNames(win32::HDROP drop) {
  std::vector<std::string> names;
  const win32::UINT count = win32::DragQueryFileA(drop, COUNT_FILES, nullptr, 0);
  for (win32::UINT i = 0; i < count; ++i) {
    const win32::UINT length = win32::DragQueryFileA(drop, i, nullptr, 0);
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
    win32::DragQueryFileA(drop, i, buffer.data(), static_cast<win32::UINT>(buffer.size()));
    names.emplace_back(buffer.data());
  }
  return names;
}

std::string listed(const char* heading, const std::vector<std::string>& names) {
  std::string text = heading;
  for (const std::string& name : names) text += "\n" + name;
  return text;
}

}  // namespace

// When DragQueryPoint reports the drop as outside the client area, no x is passed on and each egg
// hatches at the import position.
void ArcadeMode::onFilesDropped(win32::HDROP drop) {
  win32::POINT point;
  const bool atPoint = win32::DragQueryPoint(drop, &point) != win32::FALSE;
  hatchArrivedFiles(droppedNames(drop), atPoint ? std::optional<int>(point.x) : std::nullopt);
}

// Non-egg names are never opened. A single message lists the unreadable eggs and then the non-egg
// files, separated by a blank line, and no message appears when nothing failed.
void ArcadeMode::hatchArrivedFiles(const std::vector<std::string>& files, std::optional<int> droppedX) {
  std::vector<std::string> unreadable;
  std::vector<std::string> notEggs;
  for (const std::string& file : files) {
    if (!isEggName(file)) {
      notEggs.push_back(file);
    } else if (!hatchEgg(file.c_str(), droppedX)) {
      unreadable.push_back(file);
    }
  }
  std::string text;
  if (!unreadable.empty()) text = listed("These egg files could not be read:", unreadable);
  if (!notEggs.empty()) {
    if (!text.empty()) text += "\n\n";
    text += listed("Only egg files (.egg) hatch in the game. These are not egg files:", notEggs);
  }
  if (text.empty()) return;
  win32::MessageBoxA(mainWindow, text.c_str(), ARRIVED_CAPTION, win32::MB_OK | win32::MB_ICONERROR);
}
