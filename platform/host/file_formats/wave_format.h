// RIFF WAVE files of PCM samples: the 44-byte header ("fmt " of 16 bytes,
// then "data") and its parts, for writers that bend them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host/file_formats/little_endian.h"

namespace file_formats {

constexpr std::uint32_t WAVE_HEADER_BYTES = 44;
constexpr std::uint16_t WAVE_FORMAT_PCM = 1;

struct PcmFormat {
  std::uint16_t channels = 1;
  std::uint32_t sampleRate = 22050;
  std::uint16_t bitsPerSample = 16;
  constexpr std::uint16_t blockAlign() const { return static_cast<std::uint16_t>(channels * bitsPerSample / 8); }
};

// A chunk's id and stated size.
void putChunkHeader(Bytes& out, const char* id, std::uint32_t size);

// The 16 bytes of a "fmt " chunk's body.
void putFormatBody(Bytes& out, std::uint16_t formatTag, const PcmFormat& format);

Bytes waveHeader(const PcmFormat& format, std::uint32_t dataBytes);

// A whole file; `data` holds the samples as they are stored.
Bytes encodeWave(const PcmFormat& format, const Bytes& data);

// 16-bit samples as they are stored.
Bytes pcm16Bytes(const std::int16_t* samples, std::size_t count);

}  // namespace file_formats
