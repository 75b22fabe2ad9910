#include "platform/win32/file_replace.h"
#include "platform/win32/open_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int MAX_NAME_ATTEMPTS = 16;
// As many links as the system itself follows before giving up.
constexpr int MAX_LINK_DEPTH = 40;
constexpr const char* TEMP_MARK = ".tmp-";

std::string folderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Owns a descriptor; closes it on every way out.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  bool close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// 0, or the errno of the write that failed.
int writeAllAt(int fd, const std::string& content, off_t start) {
  std::size_t done = 0;
  while (done < content.size()) {
    ssize_t written = ::pwrite(fd, content.data() + done, content.size() - done, start + static_cast<off_t>(done));
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::size_t>(written);
  }
  return 0;
}

// The file a chain of symbolic links ends at (the path itself when it is no
// link). A link to a file not yet there gives that file.
std::string finalTarget(const std::string& path) {
  std::string current = path;
  for (int depth = 0; depth < MAX_LINK_DEPTH; ++depth) {
    struct stat info{};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 256) + 1, '\0');
    ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) >= target.size()) return current;
    target.resize(static_cast<std::size_t>(length));
    current = target.front() == '/' ? target : folderOf(current) + "/" + target;
  }
  return current;
}

// A temporary name of ours ends in "<pid>-<n>"; the writer may still be at it.
bool writerIsAlive(const std::string& suffix) {
  char* end = nullptr;
  long pid = std::strtol(suffix.c_str(), &end, 10);
  if (end == suffix.c_str() || *end != '-' || pid <= 0) return false;
  if (pid == static_cast<long>(::getpid())) return true;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// Temporary files of earlier writers that were killed before their rename.
void removeLeftovers(const std::string& path) {
  std::string folder = folderOf(path);
  std::string prefix = nameOf(path) + TEMP_MARK;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    if (writerIsAlive(name.substr(prefix.size()))) continue;
    ::unlinkat(::dirfd(dir), name.c_str(), 0);
  }
  ::closedir(dir);
}

// A fresh name next to the target; O_EXCL keeps us off anyone else's file.
int createTemporary(const std::string& path, std::string& tempPath) {
  for (int attempt = 0; attempt < MAX_NAME_ATTEMPTS; ++attempt) {
    tempPath = path + TEMP_MARK + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool syncFolder(const std::string& folder) {
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) return false;
  return ::fsync(dir.get()) == 0;
}

// The old file's mode and owner go to the new one; a new file keeps the
// umask's mode. An owner we may not give is left as ours.
void keepAttributes(int fd, const struct stat* old) {
  if (old == nullptr) return;
  if (::fchown(fd, old->st_uid, old->st_gid) != 0) {
    // Not the owner: the mode below still applies to our copy.
  }
  ::fchmod(fd, old->st_mode & 07777);
}

// Rewrites the file itself: used only when its folder takes no new file.
// It is emptied first and written front to back, so a write cut short at any
// point leaves a file that ends early, never new text followed by old: a
// population file then lacks its end marker, which its reader takes for
// damage. The old bytes are put back when the new ones cannot all be written.
WriteOutcome rewriteInPlace(const std::string& path, const std::string& content) {
  FileDescriptor file(::open(path.c_str(), O_RDWR | O_CLOEXEC));
  if (file.get() < 0) return {errno};
  std::string old;
  char buffer[4096];
  for (off_t at = 0;;) {
    ssize_t got = ::pread(file.get(), buffer, sizeof buffer, at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {errno};
    if (got == 0) break;
    old.append(buffer, static_cast<std::size_t>(got));
    at += got;
  }
  int error = ::ftruncate(file.get(), 0) == 0 ? 0 : errno;
  if (error == 0) error = writeAllAt(file.get(), content, 0);
  if (error == 0 && ::fsync(file.get()) != 0) error = errno;
  // The length is checked: a file that another writer shortened or lengthened
  // meanwhile is no save.
  struct stat written{};
  if (error == 0 && ::fstat(file.get(), &written) != 0) error = errno;
  if (error == 0 && written.st_size != static_cast<off_t>(content.size())) error = EIO;
  if (error != 0) {
    if (::ftruncate(file.get(), 0) == 0 && writeAllAt(file.get(), old, 0) == 0) {
      // The old content is back.
    }
    return {error};
  }
  if (!file.close()) return {errno};
  return {};
}

}  // namespace

WriteOutcome replaceFileOnDisk(const std::string& requested, const std::string& content) {
  std::string path = finalTarget(requested);
  removeLeftovers(path);
  struct stat old{};
  bool exists = ::stat(path.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return {S_ISDIR(old.st_mode) ? EISDIR : EINVAL};

  std::string tempPath;
  FileDescriptor temp(createTemporary(path, tempPath));
  if (temp.get() < 0) {
    int error = errno;
    bool folderRefused = error == EACCES || error == EPERM;
    if (exists && folderRefused) return rewriteInPlace(path, content);
    return {error};
  }
  keepAttributes(temp.get(), exists ? &old : nullptr);
  int error = writeAllAt(temp.get(), content, 0);
  if (error == 0 && ::fsync(temp.get()) != 0) error = errno;
  if (!temp.close() && error == 0) error = errno;
  if (error == 0 && std::rename(tempPath.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(tempPath.c_str());
    return {error};
  }
  // The rename is in place; a folder that cannot be synced only weakens the
  // guarantee against power loss.
  syncFolder(folderOf(path));
  return {};
}

std::string systemErrorText(int error) { return std::strerror(error); }

bool fileExistsOnDisk(const std::string& path) {
  struct stat info{};
  return ::stat(path.c_str(), &info) == 0;
}
