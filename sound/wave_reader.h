// Reads a RIFF "WAVE" file whole: its format into one global memory block
// (the 16 format bytes, cbSize, then any extra bytes) and its "data" chunk
// into another. Failures are reported only by the codes below and leave
// nothing allocated and no file open.
#pragma once

#include <cstdint>

#include "platform/dsound/dsound.h"
#include "sound/riff_file.h"

constexpr std::int32_t waveErrNoMemory = 0xE000;
constexpr std::int32_t waveErrCannotOpen = 0xE100;
constexpr std::int32_t waveErrNotWave = 0xE101;
constexpr std::int32_t waveErrCannotRead = 0xE102;
constexpr std::int32_t waveErrCorrupt = 0xE103;
// Other non-zero codes come from the chunk walk (riffErrChunkNotFound when a
// chunk is missing or the file is too short to hold a chunk header).

// On success the caller owns both blocks; free them with freeWaveBlock.
std::int32_t loadWave(const char* fileName, std::uint32_t& byteCount, dsound::WAVEFORMATEX*& formatBlock,
                      std::uint8_t*& dataBlock);

// Opens the file, checks it is a wave and reads its format. On success the
// file stays open just past the "fmt " chunk.
std::int32_t openWaveForm(const char* fileName, RiffFile& file, dsound::WAVEFORMATEX*& formatBlock,
                          RiffChunk& riff);
// Finds the "data" chunk wherever it stands among the RIFF's sub-chunks.
std::int32_t seekWaveData(RiffFile& file, RiffChunk& data, const RiffChunk& riff);
// Reads up to `wanted` bytes of the data chunk; data.size shrinks by the
// bytes taken. waveErrCorrupt when the file ends first.
std::int32_t readWaveBytes(RiffFile& file, std::uint32_t wanted, std::uint8_t* destination, RiffChunk& data,
                           std::uint32_t& bytesRead);

// Frees a block handed out by loadWave; null is ignored.
void freeWaveBlock(void* block);
