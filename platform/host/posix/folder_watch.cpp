#include "platform/host/posix/folder_watch.h"

#include <cerrno>

#include <sys/inotify.h>
#include <unistd.h>

namespace host::posix {

FolderWatch::FolderWatch(const std::filesystem::path& folder) {
  descriptor_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (descriptor_ < 0) return;
  // A request is renamed in; a plain write is noticed too, for writers that
  // do not rename.
  if (::inotify_add_watch(descriptor_, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE | IN_ONLYDIR) < 0) {
    ::close(descriptor_);
    descriptor_ = -1;
  }
}

FolderWatch::~FolderWatch() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

bool FolderWatch::takeChange() {
  if (descriptor_ < 0) return false;
  bool changed = false;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(descriptor_, buffer, sizeof buffer);
    if (got > 0) {
      changed = true;
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    // EAGAIN: the queue is empty. An overflowed queue still reads as a change.
    return changed;
  }
}

}  // namespace host::posix
