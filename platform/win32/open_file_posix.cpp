/*
 * Opens files on a POSIX disk for the Windows-style file layer. openRegularFile reports failures
 * as Windows error codes, and openTextFileOnDisk returns a read stream or the reason it could not
 * make one. Both open without blocking, refuse anything that is not a regular file, then clear
 * O_NONBLOCK.
 */
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/win32/files.h"
#include "platform/win32/open_file.h"

namespace win32 {

int openRegularFile(const std::string& path, UINT style, int& error) {
  int flags = O_CLOEXEC | O_NONBLOCK;
  // The low two style bits pick the access; any other value opens read-only, unless OF_CREATE asks
  // for read-write.
  switch (style & 0x3) {
    case OF_WRITE:
      flags |= O_WRONLY;
      break;
    case OF_READWRITE:
      flags |= O_RDWR;
      break;
    default:
      flags |= (style & OF_CREATE) != 0 ? O_RDWR : O_RDONLY;
      break;
  }
  if ((style & OF_CREATE) != 0) flags |= O_CREAT | O_TRUNC;
  // Non-blocking open so a named pipe cannot stall the game; cleared below.
  int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) {
    error = errorCodeOf(errno);
    return -1;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    // A folder, pipe or device that did open is refused as access denied, 5.
    error = 5;
    return -1;
  }
  int fileFlags = ::fcntl(fd, F_GETFL);
  if (fileFlags >= 0) ::fcntl(fd, F_SETFL, fileFlags & ~O_NONBLOCK);
  return fd;
}

TextFileForReading openTextFileOnDisk(const char* fileName) {
  TextFileForReading result;
  std::string path = nativePath(fileName);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    // An empty name counts as missing whatever errno says.
    result.missing = errno == ENOENT || errno == ENOTDIR || path.empty();
    result.problem = std::strerror(errno);
    return result;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    result.notAFile = true;
    result.problem = S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a regular file";
    return result;
  }
  int fileFlags = ::fcntl(fd, F_GETFL);
  if (fileFlags >= 0) ::fcntl(fd, F_SETFL, fileFlags & ~O_NONBLOCK);
  result.stream = ::fdopen(fd, "r");
  if (result.stream == nullptr) {
    result.problem = std::strerror(errno);
    ::close(fd);
  }
  return result;
}

}  // namespace win32
