/*
 * Reads a RIFF file through one buffer of at most 64 KiB. read() copies from the buffer and calls
 * fill() to reload it at the logical position whenever that position falls outside the buffered
 * range. descend() reads an 8-byte little-endian header. Given a parent, it skips sibling chunks
 * until it finds the wanted id, stopping at the parent's end; ascend() only moves the position.
 * These calls share the position, the buffer range and the failure flag. seek() may move the
 * position anywhere, and the next read notices.
 */
#include "sound/riff_file.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/win32/files.h"

namespace {

constexpr std::uint32_t kRiff = riffFourCC('R', 'I', 'F', 'F');
constexpr std::uint32_t kList = riffFourCC('L', 'I', 'S', 'T');

std::uint32_t littleEndian32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
         (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

}  // namespace

bool RiffFile::open(const char* fileName) {
  // Reopening drops any earlier file and buffer first.
  close();
  if (fileName == nullptr) return false;
  win32::OFSTRUCT info;
  const win32::HFILE file = win32::OpenFile(fileName, &info, win32::OF_READ);
  if (file == win32::HFILE_ERROR) return false;
  // Seeking to the end gives the size; fill() seeks before each read, so leaving the handle at the
  // end is harmless.
  const win32::LONG end = win32::_llseek(file, 0, win32::FILE_END);
  if (end < 0) {
    win32::_lclose(file);
    return false;
  }
  handle_ = file;
  size_ = static_cast<std::uint64_t>(end);
  position_ = 0;
  bufferStart_ = 0;
  bufferBytes_ = 0;
  readFailed_ = false;
  // A small file needs no more buffer than its own size.
  buffer_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kBufferBytes, size_)));
  return true;
}

void RiffFile::close() {
  if (handle_ != kNoFile) win32::_lclose(handle_);
  handle_ = kNoFile;
  buffer_.clear();
  buffer_.shrink_to_fit();
  bufferBytes_ = 0;
}

bool RiffFile::fill() {
  bufferStart_ = position_;
  bufferBytes_ = 0;
  // Reading at or past the end fails without setting readFailed_, which is how callers tell the
  // end from an I/O error.
  if (position_ >= size_) return false;
  if (win32::_llseek(handle_, static_cast<win32::LONG>(position_), win32::FILE_BEGIN) < 0) {
    readFailed_ = true;
    return false;
  }
  const win32::UINT got = win32::_lread(handle_, buffer_.data(), static_cast<win32::UINT>(buffer_.size()));
  if (got == static_cast<win32::UINT>(win32::HFILE_ERROR)) {
    readFailed_ = true;
    return false;
  }
  bufferBytes_ = got;
  // A zero-byte read counts as the end, not an error.
  return got != 0;
}

std::uint32_t RiffFile::read(void* destination, std::uint32_t count) {
  if (!isOpen()) {
    readFailed_ = true;
    return 0;
  }
  auto* out = static_cast<std::uint8_t*>(destination);
  std::uint32_t done = 0;
  while (done < count) {
    // With 65536 bytes buffered from 0, position 65530 and count 10, six bytes come from this
    // buffer, then fill() loads from 65536 and the last four follow.
    const bool inBuffer = position_ >= bufferStart_ && position_ < bufferStart_ + bufferBytes_;
    if (!inBuffer && !fill()) break;
    const auto offset = static_cast<std::uint32_t>(position_ - bufferStart_);
    const std::uint32_t take = std::min(count - done, bufferBytes_ - offset);
    std::memcpy(out + done, buffer_.data() + offset, take);
    done += take;
    position_ += take;
  }
  return done;
}

std::int32_t RiffFile::descend(RiffChunk& chunk, const RiffChunk* parent) {
  const std::uint64_t parentEnd =
      parent != nullptr ? parent->dataOffset + parent->size : std::numeric_limits<std::uint64_t>::max();
  const std::uint32_t wanted = chunk.id;
  while (true) {
    // A header needs 8 bytes inside the parent; with no parent the bound is the largest value, so
    // only the file end stops the walk.
    if (position_ + 8 > parentEnd) return riffErrChunkNotFound;
    std::uint8_t header[8];
    if (read(header, 8) != 8) return readFailed_ ? riffErrCannotRead : riffErrChunkNotFound;
    chunk.id = littleEndian32(header);
    chunk.size = littleEndian32(header + 4);
    chunk.formType = 0;
    chunk.dataOffset = position_;
    // Without a parent the first header read is returned, whatever its id.
    if (parent == nullptr || chunk.id == wanted) break;
    // Chunks are padded to an even length.
    position_ = chunk.dataOffset + chunk.size + (chunk.size & 1u);
  }
  // RIFF and LIST chunks carry a 4-byte form type, read here so the position lands on their
  // contents.
  if (chunk.id == kRiff || chunk.id == kList) {
    std::uint8_t form[4];
    if (read(form, 4) != 4) return readFailed_ ? riffErrCannotRead : riffErrChunkNotFound;
    chunk.formType = littleEndian32(form);
  }
  return 0;
}

std::int32_t RiffFile::ascend(const RiffChunk& chunk) {
  // Odd sizes skip a pad byte: 5 bytes of data at offset 12 end at 12 + 5 + 1 = 18.
  position_ = chunk.dataOffset + chunk.size + (chunk.size & 1u);
  return 0;
}
