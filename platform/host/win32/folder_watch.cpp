#include "platform/host/win32/folder_watch.h"

namespace host::windows {

FolderWatch::FolderWatch(const std::filesystem::path& folder)
    : notice_(::FindFirstChangeNotificationW(folder.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME)) {}

FolderWatch::~FolderWatch() {
  if (watching()) ::FindCloseChangeNotification(notice_);
}

bool FolderWatch::takeChange() {
  if (!watching() || ::WaitForSingleObject(notice_, 0) != WAIT_OBJECT_0) return false;
  // Re-armed before the folder is read, so nothing that arrives during the
  // read is missed.
  ::FindNextChangeNotification(notice_);
  return true;
}

}  // namespace host::windows
