/*
 * Builds a complete WAVE file in memory: a RIFF header, a 16-byte PCM format chunk and the sample
 * data, 44 header bytes in all, with multi-byte fields written by put16 and put32.
 */
#include "tools/datagen/wav_writer.h"

#include "tools/datagen/little_endian.h"

namespace datagen {
namespace {

void putTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> encodeWav16Mono(const std::vector<std::int16_t>& samples, int sampleRate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  const auto rate = static_cast<std::uint32_t>(sampleRate);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // The RIFF size counts everything after this field: 4 for "WAVE", 8+16 for the fmt chunk, 8 for
  // the data header, then the samples. For example, 100 samples give 236.
  put32(out, 4 + 8 + 16 + 8 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, rate);
  // Bytes per second is the rate × 2 bytes per frame. The next two fields are block align 2 and 16
  // bits per sample.
  put32(out, rate * 2);
  put16(out, 2);
  put16(out, 16);
  putTag(out, "data");
  put32(out, dataBytes);
  for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
  return out;
}

}  // namespace datagen
