// Builds wave files byte by byte, so tests can write sound and broken ones.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace sound_test {

using Bytes = std::vector<std::uint8_t>;

inline void put16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void put32(Bytes& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

inline void putId(Bytes& out, const char* id) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(id[i]));
}

// A chunk with its header; `claimedSize` overrides the stated size. Odd
// sizes get their pad byte unless told otherwise.
inline Bytes chunk(const char* id, const Bytes& body, long long claimedSize = -1, bool pad = true) {
  Bytes out;
  putId(out, id);
  put32(out, claimedSize >= 0 ? static_cast<std::uint32_t>(claimedSize) : static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  if (pad && (body.size() & 1) != 0) out.push_back(0);
  return out;
}

// The 16 format bytes.
inline Bytes formatBody(int tag, int channels, std::uint32_t rate, int bits) {
  Bytes out;
  const int align = channels * bits / 8;
  put16(out, static_cast<std::uint32_t>(tag));
  put16(out, static_cast<std::uint32_t>(channels));
  put32(out, rate);
  put32(out, rate * static_cast<std::uint32_t>(align));
  put16(out, static_cast<std::uint32_t>(align));
  put16(out, static_cast<std::uint32_t>(bits));
  return out;
}

inline Bytes pcmFmt(int channels = 1, std::uint32_t rate = 22050, int bits = 16) {
  return chunk("fmt ", formatBody(1, channels, rate, bits));
}

inline Bytes riff(const std::vector<Bytes>& chunks, const char* form = "WAVE") {
  Bytes body;
  putId(body, form);
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  return chunk("RIFF", body);
}

inline Bytes mono16(const std::vector<std::int16_t>& samples) {
  Bytes out;
  for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
  return out;
}

inline void writeFile(const std::string& path, const Bytes& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return;
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

// A folder of this test process's own: ctest runs test cases as separate
// processes side by side, so fixed names in the shared temp folder would
// race. Ends in a separator.
inline const std::string& scratchDir() {
  struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("wz-sound-" + std::to_string(::getpid()));
    std::string name;
    Folder() {
      std::filesystem::create_directories(path);
      name = path.string() + "/";
    }
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const Folder folder;
  return folder.name;
}

}  // namespace sound_test
