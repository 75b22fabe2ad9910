// Builds wave files chunk by chunk, so tests can write sound and broken ones.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/file_formats/byte_file.h"
#include "platform/host/file_formats/wave_format.h"
#include "tests/support/scratch_folder.h"

namespace sound_test {

using file_formats::Bytes;
using file_formats::put16;
using file_formats::put32;
using file_formats::putTag;

// A chunk with its header; `claimedSize` overrides the stated size. Odd
// sizes get their pad byte unless told otherwise.
inline Bytes chunk(const char* id, const Bytes& body, long long claimedSize = -1, bool pad = true) {
  Bytes out;
  file_formats::putChunkHeader(
      out, id, claimedSize >= 0 ? static_cast<std::uint32_t>(claimedSize) : static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  if (pad && (body.size() & 1) != 0) out.push_back(0);
  return out;
}

// The 16 format bytes.
inline Bytes formatBody(int tag, int channels, std::uint32_t rate, int bits) {
  Bytes out;
  file_formats::putFormatBody(out, static_cast<std::uint16_t>(tag),
                              {static_cast<std::uint16_t>(channels), rate, static_cast<std::uint16_t>(bits)});
  return out;
}

inline Bytes pcmFmt(int channels = 1, std::uint32_t rate = 22050, int bits = 16) {
  return chunk("fmt ", formatBody(file_formats::WAVE_FORMAT_PCM, channels, rate, bits));
}

inline Bytes riff(const std::vector<Bytes>& chunks, const char* form = "WAVE") {
  Bytes body;
  putTag(body, form);
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  return chunk("RIFF", body);
}

inline Bytes mono16(const std::vector<std::int16_t>& samples) {
  return file_formats::pcm16Bytes(samples.data(), samples.size());
}

inline void writeFile(const std::string& path, const Bytes& bytes) { file_formats::writeByteFile(path, bytes); }

// A folder of this test process's own, ending in a separator.
inline const std::string& scratchDir() {
  static const testing_support::ScratchFolder folder("sound");
  static const std::string name = folder.path().string() + "/";
  return name;
}

}  // namespace sound_test
