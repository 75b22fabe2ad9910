// Tells, without waiting and without reading the disk, whether files were
// moved into or written in a folder since it was last asked: the kernel's
// inotify queue, looked at with one non-blocking read.
#pragma once

#include <filesystem>

namespace host::posix {

class FolderWatch {
 public:
  // Watches folder (which must exist); watching() is false when the system
  // cannot (too many watches, a file system without notices).
  explicit FolderWatch(const std::filesystem::path& folder);
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  bool watching() const { return descriptor_ >= 0; }
  // True when something arrived since the last call; empties the queue.
  bool takeChange();

 private:
  int descriptor_ = -1;
};

}  // namespace host::posix
