#include "platform/win32/folder_lock.h"

#include <cerrno>

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

namespace win32 {

namespace {

// Windows cannot lock a folder itself: a file in it, opened with no sharing
// and removed by the system when its last handle closes, however the
// process ends.
constexpr const wchar_t* LOCK_FILE = L"wuzzles.lock";

int heldLock = -1;

}  // namespace

FolderClaim claimWorkingFolder() {
  releaseWorkingFolder();
  int fd = -1;
  const errno_t error = ::_wsopen_s(&fd, LOCK_FILE, _O_CREAT | _O_RDWR | _O_BINARY | _O_NOINHERIT | _O_TEMPORARY,
                                   _SH_DENYRW, _S_IREAD | _S_IWRITE);
  if (error != 0 || fd < 0) {
    // A sharing violation leaves the other copy's file in place; a folder
    // we may not write in leaves none.
    const bool held = error == EACCES && ::_waccess(LOCK_FILE, 0) == 0;
    return held ? FolderClaim::HeldByAnother : FolderClaim::CannotTell;
  }
  heldLock = fd;
  return FolderClaim::Claimed;
}

void releaseWorkingFolder() {
  if (heldLock < 0) return;
  ::_close(heldLock);
  heldLock = -1;
}

}  // namespace win32
