#include "platform/win32/file_replace.h"

#include "platform/win32/files.h"
#include "platform/win32/open_file.h"

// The file layer's two calls in a file of their own: a test program can
// link versions of its own in their place.
WriteOutcome replaceFileSafely(const std::string& path, const std::string& content) {
  return replaceFileOnDisk(path, content);
}

bool fileExists(const std::string& path) {
  return fileExistsOnDisk(path);
}
