// Files dropped on the window (WM_DROPFILES) become the game's one drop, with
// the point where they fell in game pixels.
#include <optional>
#include <string>

#include "platform/host/desktop/picture_fit.h"
#include "platform/host/win32/wide_text.h"
#include "platform/host/win32/win32_host_impl.h"

namespace host::windows {

void Win32Host::filesDropped(HDROP drop) {
  Event event;
  event.type = EventType::FilesDropped;
  bool unnamable = false;
  const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFFu, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    std::wstring name(::DragQueryFileW(drop, i, nullptr, 0), L'\0');
    ::DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size() + 1));
    // A name UTF-8 cannot hold is never passed on as another name.
    if (std::optional<std::string> utf8 = utf8Text(name)) {
      event.files.push_back(*utf8);
    } else {
      unnamable = true;
    }
  }
  POINT point{};
  if (::DragQueryPoint(drop, &point) != FALSE) {
    const RECT picture = pictureRect();
    const desktop::PictureRect shown{picture.left, picture.top, picture.right - picture.left,
                                     picture.bottom - picture.top};
    const desktop::PicturePoint at = desktop::windowToPicture(point.x, point.y, shown, width_, height_);
    event.atPoint = true;
    event.x = at.x;
    event.y = at.y;
  }
  ::DragFinish(drop);
  if (!event.files.empty()) queue(event);
  if (unnamable) {
    messageBox(app_.windowTitle, "A dropped file's name holds a character that cannot be stored; it was not opened.",
               true);
  }
}

}  // namespace host::windows
