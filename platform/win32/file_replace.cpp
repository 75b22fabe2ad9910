#include "platform/win32/file_replace.h"

#include "platform/win32/files.h"
#include "platform/win32/memory_drive.h"
#include "platform/win32/open_file.h"

WriteOutcome replaceFileSafely(const std::string& path, const std::string& content) {
  if (!win32::memoryDriveInUse()) return replaceFileOnDisk(path, content);
  // A memory file is replaced in one step: it is never seen half written.
  win32::putMemoryFile(path.c_str(), content);
  return {};
}

bool fileExists(const std::string& path) {
  if (!win32::memoryDriveInUse()) return fileExistsOnDisk(path);
  return win32::memoryFileExists(win32::nativePath(path.c_str()));
}
