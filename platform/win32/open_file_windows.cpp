#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include "platform/win32/files.h"
#include "platform/win32/open_file.h"
#include "platform/win32/wide_names.h"

namespace win32 {

int openRegularFile(const std::string& path, UINT style, int& error) {
  // Binary: the C runtime's text mode would turn "\n" into "\r\n".
  int flags = _O_BINARY | _O_NOINHERIT;
  switch (style & 0x3) {
    case OF_WRITE:
      flags |= _O_WRONLY;
      break;
    case OF_READWRITE:
      flags |= _O_RDWR;
      break;
    default:
      flags |= (style & OF_CREATE) != 0 ? _O_RDWR : _O_RDONLY;
      break;
  }
  if ((style & OF_CREATE) != 0) flags |= _O_CREAT | _O_TRUNC;
  const std::optional<std::filesystem::path> named = diskPath(path);
  int fd = named ? ::_wopen(named->c_str(), flags, _S_IREAD | _S_IWRITE) : -1;
  if (fd < 0) {
    error = errorCodeOf(named ? errno : EILSEQ);
    return -1;
  }
  struct _stat64 status {};
  if (::_fstat64(fd, &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) {
    ::_close(fd);
    error = 5;
    return -1;
  }
  return fd;
}

TextFileForReading openTextFileOnDisk(const char* fileName) {
  TextFileForReading result;
  std::string path = nativePath(fileName);
  const std::optional<std::filesystem::path> named = diskPath(path);
  if (!named) {
    result.problem = NAME_NOT_UNICODE;
    return result;
  }
  // Binary, as written: the runtime's text mode would drop the "\r" of a
  // file made elsewhere and read a byte 26 as the end.
  int fd = path.empty() ? -1 : ::_wopen(named->c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) {
    const int error = path.empty() ? ENOENT : errno;
    // Windows refuses to open a folder as a file at all.
    struct _stat64 found {};
    if (!path.empty() && ::_wstat64(named->c_str(), &found) == 0 && (found.st_mode & _S_IFMT) == _S_IFDIR) {
      result.notAFile = true;
      result.problem = "it is a folder";
      return result;
    }
    result.missing = error == ENOENT || error == ENOTDIR;
    result.problem = std::strerror(error);
    return result;
  }
  // The runtime asks the system for the file's type: a pipe or a device
  // (CON, a serial port) is not read.
  struct _stat64 status {};
  if (::_fstat64(fd, &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) {
    ::_close(fd);
    result.notAFile = true;
    result.problem = (status.st_mode & _S_IFMT) == _S_IFDIR ? "it is a folder" : "it is not a regular file";
    return result;
  }
  result.stream = ::_fdopen(fd, "rb");
  if (result.stream == nullptr) {
    result.problem = std::strerror(errno);
    ::_close(fd);
  }
  return result;
}

}  // namespace win32
