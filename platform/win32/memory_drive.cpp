/*
 * Keeps in-memory files keyed by native path, each a shared string, plus a table of open handles
 * that each hold their own reference and a position. Opening with OF_CREATE swaps a fresh string
 * in under the name, and renaming moves the pointer, so handles already open keep the bytes they
 * had. One mutex guards both maps and the handle counter; useMemoryDrive empties both whichever
 * way it switches.
 */
#include "platform/win32/memory_drive.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/win32/files.h"

namespace win32 {

namespace {

using Bytes = std::shared_ptr<std::string>;

struct OpenMemoryFile {
  Bytes bytes;  // shared with the drive: a rename or replace leaves it alone
  std::size_t position = 0;
  bool writable = false;
};

// Far above any descriptor the system hands out, so the two never meet.
constexpr HFILE kFirstHandle = 0x40000000;

std::mutex driveMutex;
bool inUse = false;
// Keys are native paths: the calls taking the game's names convert them with nativePath, and the
// open, exists and rename calls expect them already converted.
std::map<std::string, Bytes> files;
std::map<HFILE, OpenMemoryFile> handles;
HFILE nextHandle = kFirstHandle;

OpenMemoryFile* handleOf(HFILE file) {
  auto found = handles.find(file);
  return found == handles.end() ? nullptr : &found->second;
}

}  // namespace

void useMemoryDrive(bool on) {
  std::lock_guard lock(driveMutex);
  inUse = on;
  files.clear();
  handles.clear();
}

bool memoryDriveInUse() {
  std::lock_guard lock(driveMutex);
  return inUse;
}

void putMemoryFile(const char* name, std::string bytes) {
  std::lock_guard lock(driveMutex);
  files[nativePath(name)] = std::make_shared<std::string>(std::move(bytes));
}

std::optional<std::string> memoryFile(const char* name) {
  std::lock_guard lock(driveMutex);
  auto found = files.find(nativePath(name));
  if (found == files.end()) return std::nullopt;
  // Returns a copy, so later writes through open handles do not change it.
  return *found->second;
}

bool removeMemoryFile(const char* name) {
  std::lock_guard lock(driveMutex);
  return files.erase(nativePath(name)) != 0;
}

HFILE openMemoryFile(const std::string& path, UINT style, WORD& error) {
  std::lock_guard lock(driveMutex);
  auto found = files.find(path);
  const bool create = (style & OF_CREATE) != 0;
  if (found == files.end() && !create) {
    error = 2;
    return HFILE_ERROR;
  }
  if (create) {
    // A fresh file: whoever still reads the old one keeps reading it.
    found = files.insert_or_assign(path, std::make_shared<std::string>()).first;
  }
  const HFILE handle = nextHandle++;
  // Wraps back to the first handle number before the counter can reach INT_MAX.
  if (nextHandle == INT_MAX) nextHandle = kFirstHandle;
  // Example: OF_READWRITE | OF_CREATE (0x1002) is writable; OF_READ alone is not, nor is an access
  // value of 3.
  const bool writable = create || (style & 0x3) == OF_WRITE || (style & 0x3) == OF_READWRITE;
  handles[handle] = OpenMemoryFile{found->second, 0, writable};
  error = 0;
  return handle;
}

bool isMemoryHandle(HFILE file) {
  std::lock_guard lock(driveMutex);
  return handles.count(file) != 0;
}

UINT readMemoryFile(HFILE file, void* buffer, UINT count) {
  std::lock_guard lock(driveMutex);
  OpenMemoryFile* open = handleOf(file);
  if (open == nullptr || (buffer == nullptr && count > 0)) return static_cast<UINT>(HFILE_ERROR);
  const std::string& bytes = *open->bytes;
  // A seek may leave the position past the end, and then nothing is read. With 10 bytes and
  // position 7, asking for 5 returns 3 and leaves the position at 10.
  const std::size_t left = open->position < bytes.size() ? bytes.size() - open->position : 0;
  const auto got = static_cast<UINT>(count < left ? count : left);
  if (got != 0) std::memcpy(buffer, bytes.data() + open->position, got);
  open->position += got;
  return got;
}

UINT writeMemoryFile(HFILE file, const void* buffer, UINT count) {
  std::lock_guard lock(driveMutex);
  OpenMemoryFile* open = handleOf(file);
  if (open == nullptr || !open->writable || (buffer == nullptr && count > 0)) return static_cast<UINT>(HFILE_ERROR);
  std::string& bytes = *open->bytes;
  // Writing past the end fills the gap with zeros, as a file does.
  if (bytes.size() < open->position + count) bytes.resize(open->position + count);
  // Example of the growth above: 4 bytes, position 10, writing 2 makes 12 bytes, with 4 to 9 zero
  // and the new bytes at 10 and 11.
  if (count != 0) std::memcpy(bytes.data() + open->position, buffer, count);
  open->position += count;
  return count;
}

LONG seekMemoryFile(HFILE file, LONG offset, int origin) {
  std::lock_guard lock(driveMutex);
  OpenMemoryFile* open = handleOf(file);
  if (open == nullptr) return HFILE_ERROR;
  long long base = 0;
  switch (origin) {
    case FILE_BEGIN: break;
    case FILE_CURRENT: base = static_cast<long long>(open->position); break;
    case FILE_END: base = static_cast<long long>(open->bytes->size()); break;
    default: return HFILE_ERROR;
  }
  const long long position = base + offset;
  // A negative result is refused and the position stays where it was; from the end of a 100-byte
  // file, offset -10 gives 90.
  if (position < 0 || position > LONG_MAX) return HFILE_ERROR;
  open->position = static_cast<std::size_t>(position);
  return static_cast<LONG>(position);
}

HFILE closeMemoryFile(HFILE file) {
  std::lock_guard lock(driveMutex);
  return handles.erase(file) != 0 ? 0 : HFILE_ERROR;
}

bool memoryFileExists(const std::string& path) {
  std::lock_guard lock(driveMutex);
  return files.count(path) != 0;
}

int renameMemoryFile(const std::string& from, const std::string& to) {
  std::lock_guard lock(driveMutex);
  auto found = files.find(from);
  if (found == files.end()) return ENOENT;
  // A missing source gives ENOENT even when both names match; an existing target is replaced, and
  // handles open on it keep its old bytes.
  if (from == to) return 0;
  Bytes bytes = found->second;
  files.erase(found);
  files[to] = std::move(bytes);
  return 0;
}

}  // namespace win32
