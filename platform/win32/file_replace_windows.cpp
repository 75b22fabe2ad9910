#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>

#include "platform/win32/file_replace.h"

namespace {

constexpr int MAX_NAME_ATTEMPTS = 16;

bool writeAll(int fd, const std::string& content) {
  std::size_t done = 0;
  while (done < content.size()) {
    unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(content.size() - done, 1u << 20));
    int written = ::_write(fd, content.data() + done, chunk);
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// A fresh name next to the target; _O_EXCL keeps us off anyone else's file.
int createTemporary(const std::string& path, std::string& tempPath) {
  for (int attempt = 0; attempt < MAX_NAME_ATTEMPTS; ++attempt) {
    tempPath = path + ".tmp-" + std::to_string(::_getpid()) + "-" + std::to_string(attempt);
    int fd = ::_open(tempPath.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                     _S_IREAD | _S_IWRITE);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

bool replaceFileSafely(const std::string& path, const std::string& content) {
  std::string tempPath;
  int temp = createTemporary(path, tempPath);
  if (temp < 0) return false;
  // _commit flushes the file to the disk before it takes the old one's place.
  bool written = writeAll(temp, content) && ::_commit(temp) == 0;
  bool closed = ::_close(temp) == 0;
  std::error_code failed;
  // Replaces an existing file in one step (plain rename() refuses to).
  if (written && closed) std::filesystem::rename(tempPath, path, failed);
  if (!written || !closed || failed) {
    ::_unlink(tempPath.c_str());
    return false;
  }
  return true;
}
