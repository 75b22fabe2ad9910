// A read-only RIFF file: buffered reads at a logical position, and the chunk
// walk (descend into a chunk, find a sub-chunk, ascend past it) that wave
// loading needs. Owns its file handle and its read buffer.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win32/types.h"

// Chunk ids and form types: four characters, first in the lowest byte.
constexpr std::uint32_t riffFourCC(char a, char b, char c, char d) {
  return static_cast<std::uint32_t>(static_cast<std::uint8_t>(a)) |
         (static_cast<std::uint32_t>(static_cast<std::uint8_t>(b)) << 8) |
         (static_cast<std::uint32_t>(static_cast<std::uint8_t>(c)) << 16) |
         (static_cast<std::uint32_t>(static_cast<std::uint8_t>(d)) << 24);
}

// Failures of the chunk walk, with the multimedia I/O's values.
constexpr std::int32_t riffErrCannotRead = 261;
constexpr std::int32_t riffErrChunkNotFound = 265;

struct RiffChunk {
  std::uint32_t id = 0;
  std::uint32_t size = 0;        // bytes of data, not counting the header or pad
  std::uint32_t formType = 0;    // RIFF and LIST chunks only
  std::uint64_t dataOffset = 0;  // file offset of the data (of the form type, for RIFF)
};

class RiffFile {
 public:
  static constexpr std::uint32_t kBufferBytes = 65536;

  RiffFile() = default;
  ~RiffFile() { close(); }
  RiffFile(const RiffFile&) = delete;
  RiffFile& operator=(const RiffFile&) = delete;

  bool open(const char* fileName);
  void close();
  bool isOpen() const { return handle_ != kNoFile; }

  std::uint64_t size() const { return size_; }
  std::uint64_t position() const { return position_; }
  void seek(std::uint64_t position) { position_ = position; }

  // Copies up to `count` bytes from the position on; fewer at the end of the
  // file. readFailed() tells an I/O error from the end.
  std::uint32_t read(void* destination, std::uint32_t count);
  bool readFailed() const { return readFailed_; }

  // Reads the chunk header at the position. With `parent`, walks its
  // sub-chunks from the position on until one with chunk.id is found. Leaves
  // the position at the chunk's data (after a form type).
  std::int32_t descend(RiffChunk& chunk, const RiffChunk* parent);
  // Moves past the chunk's data and its pad byte.
  std::int32_t ascend(const RiffChunk& chunk);

 private:
  static constexpr win32::HFILE kNoFile = -1;

  bool fill();

  win32::HFILE handle_ = kNoFile;
  std::uint64_t size_ = 0;
  std::uint64_t position_ = 0;
  std::vector<std::uint8_t> buffer_;
  std::uint64_t bufferStart_ = 0;
  std::uint32_t bufferBytes_ = 0;
  bool readFailed_ = false;
};
