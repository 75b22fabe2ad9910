#include "platform/win32/folder_lock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace win32 {

namespace {
int heldFolder = -1;
}

FolderClaim claimWorkingFolder() {
  releaseWorkingFolder();
  // The folder rather than game.dat itself: the saved file is replaced by a
  // new one at every save, and may not exist yet.
  int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return FolderClaim::CannotTell;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return held ? FolderClaim::HeldByAnother : FolderClaim::CannotTell;
  }
  heldFolder = fd;
  return FolderClaim::Claimed;
}

void releaseWorkingFolder() {
  if (heldFolder < 0) return;
  ::close(heldFolder);
  heldFolder = -1;
}

}  // namespace win32
