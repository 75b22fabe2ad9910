/*
 * Writes PCM WAVE files. waveHeader assembles the 44-byte header from the chunk and format
 * helpers, and encodeWave appends the sample bytes unchanged.
 */
#include "platform/host/file_formats/wave_format.h"

namespace file_formats {

void putChunkHeader(Bytes& out, const char* id, std::uint32_t size) {
  putTag(out, id);
  put32(out, size);
}

void putFormatBody(Bytes& out, std::uint16_t formatTag, const PcmFormat& format) {
  put16(out, formatTag);
  put16(out, format.channels);
  put32(out, format.sampleRate);
  // Bytes per second: mono 16-bit at 22050 Hz has blockAlign 2, giving 44100.
  put32(out, format.sampleRate * format.blockAlign());
  put16(out, format.blockAlign());
  put16(out, format.bitsPerSample);
}

Bytes waveHeader(const PcmFormat& format, std::uint32_t dataBytes) {
  Bytes out;
  out.reserve(WAVE_HEADER_BYTES);
  // RIFF's size counts everything after its own 8 bytes, which is 36 plus dataBytes.
  putChunkHeader(out, "RIFF", WAVE_HEADER_BYTES - 8 + dataBytes);
  putTag(out, "WAVE");
  putChunkHeader(out, "fmt ", 16);
  putFormatBody(out, WAVE_FORMAT_PCM, format);
  putChunkHeader(out, "data", dataBytes);
  return out;
}

Bytes encodeWave(const PcmFormat& format, const Bytes& data) {
  Bytes out = waveHeader(format, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

Bytes pcm16Bytes(const std::int16_t* samples, std::size_t count) {
  Bytes out;
  out.reserve(count * 2);
  // The cast keeps the two's-complement bits, and put16 writes the low byte first.
  for (std::size_t i = 0; i < count; ++i) put16(out, static_cast<std::uint16_t>(samples[i]));
  return out;
}

}  // namespace file_formats
