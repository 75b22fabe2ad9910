#include "platform/host/win32/folder_watch.h"

#include <utility>

namespace host::windows {

FolderWatch::FolderWatch(const std::filesystem::path& folder)
    : notice_(::FindFirstChangeNotificationW(folder.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME)) {}

FolderWatch::~FolderWatch() {
  if (watching()) ::FindCloseChangeNotification(notice_);
}

FolderWatch::FolderWatch(FolderWatch&& other) noexcept
    : notice_(std::exchange(other.notice_, INVALID_HANDLE_VALUE)) {}

FolderWatch& FolderWatch::operator=(FolderWatch&& other) noexcept {
  if (this != &other) {
    if (watching()) ::FindCloseChangeNotification(notice_);
    notice_ = std::exchange(other.notice_, INVALID_HANDLE_VALUE);
  }
  return *this;
}

bool FolderWatch::takeChange() {
  if (!watching() || ::WaitForSingleObject(notice_, 0) != WAIT_OBJECT_0) return false;
  // Re-armed before the folder is read, so nothing that arrives during the
  // read is missed.
  ::FindNextChangeNotification(notice_);
  return true;
}

}  // namespace host::windows
