#include "tests/support/memory_drive/memory_drive.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/win32/file_replace.h"
#include "platform/win32/files.h"

namespace {

using win32::HFILE;
using win32::HFILE_ERROR;
using win32::LONG;
using win32::UINT;
using win32::WORD;
using Bytes = std::shared_ptr<std::string>;

struct OpenMemoryFile {
  Bytes bytes;  // shared with the drive: a rename or replace leaves it alone
  std::size_t position = 0;
  bool writable = false;
};

// Far above any descriptor the system hands out, as a disk handle would be.
constexpr HFILE FIRST_HANDLE = 0x40000000;

// The tests call in from more than one thread now and then.
std::mutex driveMutex;
std::map<std::string, Bytes> files;
std::map<HFILE, OpenMemoryFile> handles;
HFILE nextHandle = FIRST_HANDLE;

OpenMemoryFile* handleOf(HFILE file) {
  auto found = handles.find(file);
  return found == handles.end() ? nullptr : &found->second;
}

void describe(win32::OFSTRUCT* info, const std::string& path, WORD error) {
  if (info == nullptr) return;
  info->cBytes = static_cast<win32::BYTE>(sizeof(win32::OFSTRUCT));
  info->fFixedDisk = 1;
  info->nErrCode = error;
  std::strncpy(info->szPathName, path.c_str(), sizeof(info->szPathName) - 1);
  info->szPathName[sizeof(info->szPathName) - 1] = '\0';
}

// A stream over a file's bytes, shared with the drive as an open handle's are
// (not copied: the population target opens every input twice), and its
// buffer, in one block freed when the stream closes.
struct ByteStream {
  Bytes bytes;
  std::size_t position = 0;
  char buffer[512];
};

ssize_t readByteStream(void* cookie, char* out, std::size_t count) {
  auto* stream = static_cast<ByteStream*>(cookie);
  std::lock_guard lock(driveMutex);
  const std::string& bytes = *stream->bytes;
  const std::size_t left = stream->position < bytes.size() ? bytes.size() - stream->position : 0;
  const std::size_t taken = count < left ? count : left;
  if (taken != 0) std::memcpy(out, bytes.data() + stream->position, taken);
  stream->position += taken;
  return static_cast<ssize_t>(taken);
}

int closeByteStream(void* cookie) {
  delete static_cast<ByteStream*>(cookie);
  return 0;
}

std::FILE* streamOfBytes(Bytes bytes) {
  auto* stream = new ByteStream{std::move(bytes), 0, {}};
  std::FILE* file = ::fopencookie(stream, "r", cookie_io_functions_t{readByteStream, nullptr, nullptr, closeByteStream});
  if (file == nullptr) {
    delete stream;
    return nullptr;
  }
  // A buffer of its own would be one more large block for every stream.
  // The stream never touches a buffer it was given after its close.
  std::setvbuf(file, stream->buffer, _IOFBF, sizeof stream->buffer);
  return file;
}

}  // namespace

namespace memory_drive {

void empty() {
  std::lock_guard lock(driveMutex);
  files.clear();
}

void put(const char* name, std::string bytes) {
  std::lock_guard lock(driveMutex);
  files[win32::nativePath(name)] = std::make_shared<std::string>(std::move(bytes));
}

std::optional<std::string> bytesOf(const char* name) {
  std::lock_guard lock(driveMutex);
  auto found = files.find(win32::nativePath(name));
  if (found == files.end()) return std::nullopt;
  return *found->second;
}

bool remove(const char* name) {
  std::lock_guard lock(driveMutex);
  return files.erase(win32::nativePath(name)) != 0;
}

}  // namespace memory_drive

// The file layer of platform/win32, on the drive.
namespace win32 {

HFILE OpenFile(const char* fileName, OFSTRUCT* info, UINT style) {
  const std::string path = nativePath(fileName);
  std::lock_guard lock(driveMutex);
  auto found = files.find(path);
  const bool create = (style & OF_CREATE) != 0;
  if (path.empty() || (found == files.end() && !create)) {
    describe(info, path, 2);
    return HFILE_ERROR;
  }
  if (create) {
    // A fresh file: whoever still reads the old one keeps reading it.
    found = files.insert_or_assign(path, std::make_shared<std::string>()).first;
  }
  const HFILE handle = nextHandle++;
  if (nextHandle == INT_MAX) nextHandle = FIRST_HANDLE;
  const bool writable = create || (style & 0x3) == OF_WRITE || (style & 0x3) == OF_READWRITE;
  handles[handle] = OpenMemoryFile{found->second, 0, writable};
  describe(info, path, 0);
  return handle;
}

UINT _lread(HFILE file, void* buffer, UINT count) {
  std::lock_guard lock(driveMutex);
  OpenMemoryFile* open = handleOf(file);
  if (open == nullptr || (buffer == nullptr && count > 0)) return static_cast<UINT>(HFILE_ERROR);
  const std::string& bytes = *open->bytes;
  const std::size_t left = open->position < bytes.size() ? bytes.size() - open->position : 0;
  const auto got = static_cast<UINT>(count < left ? count : left);
  if (got != 0) std::memcpy(buffer, bytes.data() + open->position, got);
  open->position += got;
  return got;
}

UINT _lwrite(HFILE file, const void* buffer, UINT count) {
  std::lock_guard lock(driveMutex);
  OpenMemoryFile* open = handleOf(file);
  if (open == nullptr || !open->writable || (buffer == nullptr && count > 0)) return static_cast<UINT>(HFILE_ERROR);
  std::string& bytes = *open->bytes;
  // Writing past the end fills the gap with zeros, as a file does.
  if (bytes.size() < open->position + count) bytes.resize(open->position + count);
  if (count != 0) std::memcpy(bytes.data() + open->position, buffer, count);
  open->position += count;
  return count;
}

LONG _llseek(HFILE file, LONG offset, int origin) {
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
  if (position < 0 || position > LONG_MAX) return HFILE_ERROR;
  open->position = static_cast<std::size_t>(position);
  return static_cast<LONG>(position);
}

HFILE _lclose(HFILE file) {
  std::lock_guard lock(driveMutex);
  return handles.erase(file) != 0 ? 0 : HFILE_ERROR;
}

TextFileForReading openTextFileForReading(const char* fileName) {
  TextFileForReading result;
  const std::string path = nativePath(fileName);
  Bytes bytes;
  {
    std::lock_guard lock(driveMutex);
    auto found = files.find(path);
    if (found != files.end()) bytes = found->second;
  }
  if (!bytes) {
    result.missing = true;
    result.problem = std::strerror(ENOENT);
    return result;
  }
  result.stream = streamOfBytes(std::move(bytes));
  if (result.stream == nullptr) result.problem = std::strerror(errno);
  return result;
}

int renameFile(const char* from, const char* to) {
  const std::string source = nativePath(from);
  const std::string target = nativePath(to);
  std::lock_guard lock(driveMutex);
  auto found = files.find(source);
  if (found == files.end()) return ENOENT;
  if (source == target) return 0;
  Bytes bytes = found->second;
  files.erase(found);
  files[target] = std::move(bytes);
  return 0;
}

bool nameIsTaken(const char* name) {
  const std::string path = nativePath(name);
  std::lock_guard lock(driveMutex);
  return files.count(path) != 0;
}

}  // namespace win32

// A memory file is replaced in one step: it is never seen half written.
WriteOutcome replaceFileSafely(const std::string& path, const std::string& content) {
  memory_drive::put(path.c_str(), content);
  return {};
}

bool fileExists(const std::string& path) { return win32::nameIsTaken(path.c_str()); }
