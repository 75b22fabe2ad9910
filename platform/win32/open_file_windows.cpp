#include <cerrno>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include "platform/win32/files.h"
#include "platform/win32/open_file.h"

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
  int fd = ::_open(path.c_str(), flags, _S_IREAD | _S_IWRITE);
  if (fd < 0) {
    error = errorCodeOf(errno);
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

}  // namespace win32
