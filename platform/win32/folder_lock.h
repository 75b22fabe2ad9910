// One game per folder: two copies in the same folder would each replace the
// other's saved population at quit. The working folder is held under an
// advisory lock from start to end; the system drops it when the process
// ends, however it ends.
#pragma once

namespace win32 {

enum class FolderClaim {
  Claimed,
  HeldByAnother,
  // The file system cannot lock (some network folders): the game runs.
  CannotTell,
};

FolderClaim claimWorkingFolder();
void releaseWorkingFolder();

}  // namespace win32
