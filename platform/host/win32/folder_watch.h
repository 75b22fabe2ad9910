// Tells whether file names changed in a folder since it was last asked: the
// system's change notice, a handle the host's wait can wait on beside its
// messages. Include it only from this folder: it brings in <windows.h>.
#pragma once

#include <windows.h>

#include <filesystem>

namespace host::windows {

class FolderWatch {
 public:
  // Watches folder (which must exist); watching() is false when the system
  // cannot (some network folders).
  explicit FolderWatch(const std::filesystem::path& folder);
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  bool watching() const { return notice_ != INVALID_HANDLE_VALUE; }
  // Signalled when names changed; for MsgWaitForMultipleObjects.
  HANDLE notice() const { return notice_; }
  // True when names changed since the last call; never waits.
  bool takeChange();

 private:
  HANDLE notice_ = INVALID_HANDLE_VALUE;
};

}  // namespace host::windows
