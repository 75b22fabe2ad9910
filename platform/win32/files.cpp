/*
 * Implements the old Windows handle file calls on C-library descriptors. OpenFile records each
 * descriptor it returns in a mutex-guarded set; _lread, _lwrite and _llseek refuse any number not
 * in it, and _lclose takes the entry out before closing, so a closed handle is refused afterwards.
 * Reads and writes loop until the whole count is moved, retrying calls interrupted by a signal.
 */
#include "platform/win32/files.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>
#include <set>

#include <unistd.h>
#if defined(_WIN32)
#include <io.h>
#endif

#include "platform/win32/open_file.h"

namespace win32 {

namespace {

// Only descriptors this layer opened may be used through it, so a stale or
// made-up handle cannot reach another library's file.
std::mutex openMutex;
// Descriptors OpenFile returned that _lclose has not yet removed; read and changed only under
// openMutex.
std::set<HFILE> openFiles;

// Returns the new position as 64 bits on either platform; the POSIX branch refuses to build where
// off_t is narrower.
long long seek64(int file, long long offset, int whence) {
#if defined(_WIN32)
  return ::_lseeki64(file, offset, whence);
#else
  static_assert(sizeof(off_t) == 8, "file positions past 2 GiB need a 64-bit off_t");
  return ::lseek(file, static_cast<off_t>(offset), whence);
#endif
}

bool isOpen(HFILE file) {
  std::lock_guard lock(openMutex);
  return openFiles.count(file) != 0;
}

// A null info is ignored. A path longer than 127 characters is stored cut short and always
// terminated.
void describe(OFSTRUCT* info, const std::string& path, WORD error) {
  if (info == nullptr) return;
  info->cBytes = static_cast<BYTE>(sizeof(OFSTRUCT));
  info->fFixedDisk = 1;
  info->nErrCode = error;
  std::strncpy(info->szPathName, path.c_str(), sizeof(info->szPathName) - 1);
  info->szPathName[sizeof(info->szPathName) - 1] = '\0';
}

}  // namespace

HFILE OpenFile(const char* fileName, OFSTRUCT* info, UINT style) {
  std::string path = nativePath(fileName);
  if (path.empty()) {
    // An empty native path is reported as error 2 without trying to open anything.
    describe(info, path, 2);
    return HFILE_ERROR;
  }
  int error = 0;
  int fd = openRegularFile(path, style, error);
  if (fd < 0) {
    describe(info, path, error);
    return HFILE_ERROR;
  }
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
    // End of file stops the loop early: asking for 10 bytes with 4 left returns 4.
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
  // Any origin but the three named ones is refused before the file is touched.
  if (origin != FILE_BEGIN && origin != FILE_CURRENT && origin != FILE_END) return HFILE_ERROR;
  // Positions are asked for in 64 bits: a narrower seek would give a place
  // past 4 GiB modulo 2^32. One past what LONG holds is refused, and the file
  // is left where it was.
  const long long before = seek64(file, 0, SEEK_CUR);
  // The earlier position is kept so a refused result can be undone: a 5 GiB position exceeds
  // LONG's 2147483647, so the file goes back and HFILE_ERROR is returned.
  const long long position = seek64(file, offset, whence);
  if (position < 0) return HFILE_ERROR;
  // LONG is 32 bits; the C library's LONG_MAX is long's, 64 bits here.
  if (position > std::numeric_limits<LONG>::max()) {
    seek64(file, before, SEEK_SET);
    return HFILE_ERROR;
  }
  return static_cast<LONG>(position);
}

HFILE _lclose(HFILE file) {
  {
    std::lock_guard lock(openMutex);
    // An unknown or already closed handle is refused, and close is never called on it.
    if (openFiles.erase(file) == 0) return HFILE_ERROR;
  }
  return ::close(file) == 0 ? 0 : HFILE_ERROR;
}

TextFileForReading openTextFileForReading(const char* fileName) { return openTextFileOnDisk(fileName); }

int renameFile(const char* from, const char* to) {
  return std::rename(nativePath(from).c_str(), nativePath(to).c_str()) == 0 ? 0 : errno;
}

bool nameIsTaken(const char* name) {
  std::error_code error;
  // symlink_status does not follow links, so a link to nothing still counts; the error_code keeps
  // a failure from throwing.
  return std::filesystem::exists(std::filesystem::symlink_status(nativePath(name), error));
}

}  // namespace win32
