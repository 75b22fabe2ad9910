#include <string>

#include "platform/win32/files.h"

namespace win32 {

// Not in files.cpp: a test program may link its own file calls in place of
// that file, and they still take their names through this.
std::string nativePath(const char* fileName) {
  std::string path = fileName != nullptr ? fileName : "";
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

}  // namespace win32
