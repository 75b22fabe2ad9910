#include "platform/win32/files.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win32 {

namespace {

// Only descriptors this layer opened may be used through it, so a stale or
// made-up handle cannot reach another library's file.
std::mutex openMutex;
std::set<HFILE> openFiles;

bool isOpen(HFILE file) {
  std::lock_guard lock(openMutex);
  return openFiles.count(file) != 0;
}

WORD errorCode(int error) {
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

void describe(OFSTRUCT* info, const std::string& path, WORD error) {
  if (info == nullptr) return;
  info->cBytes = static_cast<BYTE>(sizeof(OFSTRUCT));
  info->fFixedDisk = 1;
  info->nErrCode = error;
  std::strncpy(info->szPathName, path.c_str(), sizeof(info->szPathName) - 1);
  info->szPathName[sizeof(info->szPathName) - 1] = '\0';
}

}  // namespace

std::string nativePath(const char* fileName) {
  std::string path = fileName != nullptr ? fileName : "";
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

TextFileForReading openTextFileForReading(const char* fileName) {
  TextFileForReading result;
  std::string path = nativePath(fileName);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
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

HFILE OpenFile(const char* fileName, OFSTRUCT* info, UINT style) {
  std::string path = nativePath(fileName);
  if (path.empty()) {
    describe(info, path, 2);
    return HFILE_ERROR;
  }
  int flags = O_CLOEXEC | O_NONBLOCK;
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
    describe(info, path, errorCode(errno));
    return HFILE_ERROR;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    describe(info, path, 5);
    return HFILE_ERROR;
  }
  int fileFlags = ::fcntl(fd, F_GETFL);
  if (fileFlags >= 0) ::fcntl(fd, F_SETFL, fileFlags & ~O_NONBLOCK);
  describe(info, path, 0);
  std::lock_guard lock(openMutex);
  openFiles.insert(fd);
  return fd;
}

UINT _lread(HFILE file, void* buffer, UINT count) {
  if (!isOpen(file) || (buffer == nullptr && count > 0)) return static_cast<UINT>(HFILE_ERROR);
  auto* bytes = static_cast<char*>(buffer);
  UINT done = 0;
  while (done < count) {
    ssize_t got = ::read(file, bytes + done, count - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      return static_cast<UINT>(HFILE_ERROR);
    }
    if (got == 0) break;
    done += static_cast<UINT>(got);
  }
  return done;
}

UINT _lwrite(HFILE file, const void* buffer, UINT count) {
  if (!isOpen(file) || (buffer == nullptr && count > 0)) return static_cast<UINT>(HFILE_ERROR);
  const auto* bytes = static_cast<const char*>(buffer);
  UINT done = 0;
  while (done < count) {
    ssize_t put = ::write(file, bytes + done, count - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      return static_cast<UINT>(HFILE_ERROR);
    }
    done += static_cast<UINT>(put);
  }
  return done;
}

LONG _llseek(HFILE file, LONG offset, int origin) {
  if (!isOpen(file)) return HFILE_ERROR;
  int whence = origin == FILE_CURRENT ? SEEK_CUR : origin == FILE_END ? SEEK_END : SEEK_SET;
  if (origin != FILE_BEGIN && origin != FILE_CURRENT && origin != FILE_END) return HFILE_ERROR;
  off_t position = ::lseek(file, offset, whence);
  if (position < 0 || position > LONG_MAX) return HFILE_ERROR;
  return static_cast<LONG>(position);
}

HFILE _lclose(HFILE file) {
  {
    std::lock_guard lock(openMutex);
    if (openFiles.erase(file) == 0) return HFILE_ERROR;
  }
  return ::close(file) == 0 ? 0 : HFILE_ERROR;
}

}  // namespace win32
