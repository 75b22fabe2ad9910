#include <cerrno>

#include "platform/win32/open_file.h"

namespace win32 {

WORD errorCodeOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return 2;  // file not found
    case EACCES:
    case EPERM:
    case EISDIR:
      return 5;  // access denied
    default:
      return 31;  // general failure
  }
}

}  // namespace win32
