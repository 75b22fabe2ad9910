/*
 * Reads a RIFF wave file into global memory in three steps. openWaveForm opens the file, and
 * readFormat checks the RIFF/WAVE header and copies the "fmt " chunk into a format block.
 * seekWaveData returns to the start of the RIFF's sub-chunks and descends into "data". loadWave
 * refuses a data size larger than the rest of the file, then allocates the data block and reads
 * into it. On any failure loadWave frees both blocks, so a caller gets either two filled blocks or
 * none.
 */
#include "sound/wave_reader.h"

#include <cstring>

#include "platform/win32/memory.h"

namespace {

constexpr std::uint32_t kRiff = riffFourCC('R', 'I', 'F', 'F');
constexpr std::uint32_t kWave = riffFourCC('W', 'A', 'V', 'E');
constexpr std::uint32_t kFmt = riffFourCC('f', 'm', 't', ' ');
constexpr std::uint32_t kData = riffFourCC('d', 'a', 't', 'a');
constexpr std::uint32_t kFormatBytes = 16;
constexpr std::uint32_t kRecordBytes = sizeof(dsound::WAVEFORMATEX);

void* allocateFixed(std::size_t bytes) { return win32::GlobalAlloc(win32::GMEM_FIXED, bytes); }

// The block built here holds the 16 format bytes, the two-byte extra count, then the extra bytes.
// For PCM the count is 0 and the block is exactly sizeof(WAVEFORMATEX). formatBlock is set before
// the extra bytes are read, so openWaveForm can free it if that read fails.
std::int32_t readFormat(RiffFile& file, dsound::WAVEFORMATEX*& formatBlock, RiffChunk& riff) {
  if (const std::int32_t result = file.descend(riff, nullptr); result != 0) return result;
  if (riff.id != kRiff || riff.formType != kWave) return waveErrNotWave;

  RiffChunk fmt;
  fmt.id = kFmt;
  if (const std::int32_t result = file.descend(fmt, &riff); result != 0) return result;
  if (fmt.size < kFormatBytes) return waveErrNotWave;

  std::uint8_t format[kFormatBytes];
  if (file.read(format, kFormatBytes) != kFormatBytes) return waveErrCannotRead;
  // The tag is assembled little-endian, so bytes 01 00 give tag 1.
  const auto tag = static_cast<std::uint16_t>(format[0] | (format[1] << 8));

  std::uint16_t extra = 0;
  if (tag != dsound::WAVE_FORMAT_PCM) {
    // Read on from the file, as the format's readers always have: the count
    // and its bytes may run past a chunk that is too short for them. The
    // ascend below still finds the next chunk.
    std::uint8_t count[2];
    if (file.read(count, 2) != 2) return waveErrCannotRead;
    extra = static_cast<std::uint16_t>(count[0] | (count[1] << 8));
  }

  auto* block = static_cast<std::uint8_t*>(allocateFixed(kRecordBytes + extra));
  if (block == nullptr) return waveErrNoMemory;
  std::memcpy(block, format, kFormatBytes);
  // Bytes 16 and 17 of the record hold the extra count little-endian: an extra of 300 (0x12C)
  // stores 0x2C, then 0x01.
  block[16] = static_cast<std::uint8_t>(extra & 0xFF);
  block[17] = static_cast<std::uint8_t>(extra >> 8);
  formatBlock = reinterpret_cast<dsound::WAVEFORMATEX*>(block);
  if (extra != 0 && file.read(block + kRecordBytes, extra) != extra) return waveErrNotWave;
  return file.ascend(fmt);
}

}  // namespace

void freeWaveBlock(void* block) {
  if (block != nullptr) win32::GlobalFree(win32::GlobalHandle(block));
}

std::int32_t openWaveForm(const char* fileName, RiffFile& file, dsound::WAVEFORMATEX*& formatBlock,
                          RiffChunk& riff) {
  formatBlock = nullptr;
  if (!file.open(fileName)) return waveErrCannotOpen;
  const std::int32_t result = readFormat(file, formatBlock, riff);
  if (result != 0) {
    freeWaveBlock(formatBlock);
    formatBlock = nullptr;
    file.close();
  }
  return result;
}

std::int32_t seekWaveData(RiffFile& file, RiffChunk& data, const RiffChunk& riff) {
  // Adding 4 skips the RIFF form type, so the search starts at the first sub-chunk and finds
  // "data" even if it comes before "fmt ".
  file.seek(riff.dataOffset + 4);
  data.id = kData;
  return file.descend(data, &riff);
}

std::int32_t readWaveBytes(RiffFile& file, std::uint32_t wanted, std::uint8_t* destination, RiffChunk& data,
                           std::uint32_t& bytesRead) {
  // The smaller of the two sizes is taken. For example, wanted 1000 against a data.size of 600
  // reads 600 and leaves data.size at 0. data.size shrinks before the read, even if the read then
  // fails.
  const std::uint32_t count = wanted < data.size ? wanted : data.size;
  data.size -= count;
  const std::uint32_t got = file.read(destination, count);
  if (got != count) {
    bytesRead = 0;
    // A short read counts as a read error when the file reports one; otherwise the file simply
    // ended early.
    return file.readFailed() ? riffErrCannotRead : waveErrCorrupt;
  }
  bytesRead = count;
  return 0;
}

std::int32_t loadWave(const char* fileName, std::uint32_t& byteCount, dsound::WAVEFORMATEX*& formatBlock,
                      std::uint8_t*& dataBlock) {
  dataBlock = nullptr;
  formatBlock = nullptr;
  byteCount = 0;

  RiffFile file;
  RiffChunk riff;
  RiffChunk data;
  std::int32_t result = openWaveForm(fileName, file, formatBlock, riff);
  if (result == 0) result = seekWaveData(file, data, riff);
  // A size the file cannot hold is corrupt; asking for it first would let a
  // lying header demand any amount of memory.
  if (result == 0 && data.size > file.size() - file.position()) result = waveErrCorrupt;
  if (result == 0) {
    dataBlock = static_cast<std::uint8_t*>(allocateFixed(data.size));
    if (dataBlock == nullptr) result = waveErrNoMemory;
  }
  std::uint32_t read = 0;
  // The whole chunk is asked for at once, so on success read equals the chunk's size.
  if (result == 0) result = readWaveBytes(file, data.size, dataBlock, data, read);

  if (result == 0) {
    byteCount = read;
  } else {
    freeWaveBlock(dataBlock);
    freeWaveBlock(formatBlock);
    dataBlock = nullptr;
    formatBlock = nullptr;
  }
  // The file is closed on success and failure alike; only the two blocks outlive the call.
  file.close();
  return result;
}
