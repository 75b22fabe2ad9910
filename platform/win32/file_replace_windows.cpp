#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>

#include "platform/win32/file_replace.h"
#include "platform/win32/open_file.h"
#include "platform/win32/wide_names.h"

namespace {

constexpr int MAX_NAME_ATTEMPTS = 16;
// As many links as the system itself follows before giving up.
constexpr int MAX_LINK_DEPTH = 40;
constexpr const wchar_t* TEMP_MARK = L".tmp-";

namespace fs = std::filesystem;

// An errno value for what the library reported.
int errnoOf(const std::error_code& failed) {
  const std::error_condition condition = failed.default_error_condition();
  return condition.category() == std::generic_category() && condition.value() != 0 ? condition.value() : EIO;
}

// 0, or the errno of the write that failed.
int writeAll(int fd, const std::string& content) {
  std::size_t done = 0;
  while (done < content.size()) {
    unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(content.size() - done, 1u << 20));
    int written = ::_write(fd, content.data() + done, chunk);
    if (written <= 0) return written < 0 ? errno : EIO;
    done += static_cast<std::size_t>(written);
  }
  return 0;
}

// The file a chain of symbolic links ends at (the path itself when it is no
// link). A link to a file not yet there gives that file.
fs::path finalTarget(const fs::path& path) {
  fs::path current = path;
  for (int depth = 0; depth < MAX_LINK_DEPTH; ++depth) {
    std::error_code failed;
    if (!fs::is_symlink(fs::symlink_status(current, failed))) break;
    fs::path target = fs::read_symlink(current, failed);
    if (failed) break;
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  return current;
}

// Temporary files of writers that died before renaming them. A live
// writer's is open without sharing its deletion, so Windows refuses to
// remove it; our own are left alone.
void removeLeftovers(const fs::path& target) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::wstring prefix = target.filename().native() + TEMP_MARK;
  const std::wstring ours = prefix + std::to_wstring(::_getpid()) + L"-";
  std::error_code failed;
  for (fs::directory_iterator entry(folder, failed), end; !failed && entry != end; entry.increment(failed)) {
    const std::wstring name = entry->path().filename().native();
    if (name.compare(0, prefix.size(), prefix) != 0 || name.compare(0, ours.size(), ours) == 0) continue;
    ::_wunlink(entry->path().c_str());
  }
}

// A fresh name next to the target; _O_EXCL keeps us off anyone else's file.
int createTemporary(const fs::path& path, fs::path& tempPath) {
  for (int attempt = 0; attempt < MAX_NAME_ATTEMPTS; ++attempt) {
    tempPath = path.native() + TEMP_MARK + std::to_wstring(::_getpid()) + L"-" + std::to_wstring(attempt);
    int fd = ::_wopen(tempPath.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                     _S_IREAD | _S_IWRITE);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// For a folder that refuses new files: the file itself is rewritten, and
// put back as it was when that fails.
WriteOutcome rewriteInPlace(const fs::path& path, const std::string& content) {
  int fd = ::_wopen(path.c_str(), _O_RDWR | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) return {errno};
  std::string old;
  char buffer[4096];
  for (int got; (got = ::_read(fd, buffer, sizeof buffer)) != 0;) {
    if (got < 0) {
      const int error = errno;
      ::_close(fd);
      return {error};
    }
    old.append(buffer, static_cast<std::size_t>(got));
  }
  // Emptied first: a write cut short leaves a file that ends early, never new
  // text followed by old, and a population file then lacks its end marker.
  int error = ::_chsize_s(fd, 0);
  if (error == 0) error = ::_lseeki64(fd, 0, SEEK_SET) < 0 ? errno : writeAll(fd, content);
  if (error == 0 && ::_commit(fd) != 0) error = errno;
  if (error == 0 && ::_filelengthi64(fd) != static_cast<long long>(content.size())) error = EIO;
  if (error != 0) {
    if (::_chsize_s(fd, 0) == 0 && ::_lseeki64(fd, 0, SEEK_SET) == 0) writeAll(fd, old);
    ::_close(fd);
    return {error};
  }
  if (::_close(fd) != 0) return {errno};
  return {};
}

}  // namespace

WriteOutcome replaceFileOnDisk(const std::string& requested, const std::string& content) {
  const std::optional<fs::path> named = win32::diskPath(requested);
  if (!named) return {EILSEQ};
  const fs::path path = finalTarget(*named);
  removeLeftovers(path);
  struct _stat64 old {};
  const bool exists = ::_wstat64(path.c_str(), &old) == 0;
  if (exists && (old.st_mode & _S_IFMT) != _S_IFREG) return {(old.st_mode & _S_IFMT) == _S_IFDIR ? EISDIR : EINVAL};

  fs::path tempPath;
  int temp = createTemporary(path, tempPath);
  if (temp < 0) {
    const int error = errno;
    if (exists && (error == EACCES || error == EPERM)) return rewriteInPlace(path, content);
    return {error};
  }
  // _commit flushes the file to the disk before it takes the old one's place.
  int error = writeAll(temp, content);
  if (error == 0 && ::_commit(temp) != 0) error = errno;
  if (::_close(temp) != 0 && error == 0) error = errno;
  if (error == 0) {
    // Replaces an existing file in one step (plain rename() refuses to).
    std::error_code failed;
    fs::rename(tempPath, path, failed);
    if (failed) error = errnoOf(failed);
  }
  if (error != 0) {
    ::_wunlink(tempPath.c_str());
    return {error};
  }
  return {};
}

std::string systemErrorText(int error) { return error == EILSEQ ? win32::NAME_NOT_UNICODE : std::strerror(error); }

bool fileExistsOnDisk(const std::string& path) {
  const std::optional<fs::path> named = win32::diskPath(path);
  struct _stat64 info {};
  return named && ::_wstat64(named->c_str(), &info) == 0;
}
