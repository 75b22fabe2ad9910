/*
 * Supports the data tests with raw file reading, sorted directory listings, a shell launch of the
 * generator, the expected name list, and strict standalone BMP and WAV parsers. The parsers accept
 * only the exact layout the generator writes. On any mismatch they return a value whose valid flag
 * is false, so tests check valid before reading pixels or samples.
 */
#include "data_files.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace datagen_test {
namespace {

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  // The top byte is widened to 32 bits before shifting by 24, so a byte of 0x80 or more never
  // shifts into an int's sign bit.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

}  // namespace

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened yields an empty vector, which the parsers then reject.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> fileNames(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  // Only regular files are counted, and sorting makes the list comparable with expectedNames.
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool runGenerator(const std::filesystem::path& dir) {
  // Fontconfig keeps caches for the life of the process; sanitized builds
  // of the generator need the project's leak suppressions.
  const std::string command = std::string("LSAN_OPTIONS=\"${LSAN_OPTIONS:-suppressions=") + WZ_SOURCE_DIR +
                              "/tests/lsan.supp}\" '" + WZ_DATAGEN + "' '" + dir.string() + "'";
  return std::system(command.c_str()) == 0;
}

std::filesystem::path repoData() { return std::filesystem::path(WZ_SOURCE_DIR) / "dat"; }

std::vector<std::string> expectedNames() {
  std::vector<std::string> names{"blob-base.bmp",  "eyes-ahead.bmp", "eyes-left.bmp", "eyes-right.bmp",
                                 "eyes-half.bmp",  "eyes-closed.bmp", "mouth1.bmp",   "rocket.bmp",
                                 "background.bmp", "help.bmp",       "mouse00.bmp",   "mouse01.bmp",
                                 "mouse02.bmp",    "purr.wav",       "egg.wav",       "rocket1.wav"};
  // 16 fixed names plus 7 masks, 6 cages, 3 exhausts and 20 syllables give 52 files.
  for (int i = 2; i <= 8; ++i) names.push_back("base-mask" + std::to_string(i) + ".bmp");
  for (int i = 1; i <= 6; ++i) names.push_back("birdcage" + std::to_string(i) + ".bmp");
  for (int i = 1; i <= 3; ++i) names.push_back("exhaust" + std::to_string(i) + ".bmp");
  for (int i = 0; i < 20; ++i) names.push_back("syl" + std::to_string(i) + ".wav");
  std::sort(names.begin(), names.end());
  return names;
}

Bmp parseBmp(const std::vector<std::uint8_t>& bytes) {
  Bmp bmp;
  // 54 bytes is the 14-byte file header plus the 40-byte info header. Offsets 26 and 30 must hold
  // one plane and no compression.
  if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return bmp;
  if (le32(bytes, 14) != 40 || le16(bytes, 26) != 1 || le32(bytes, 30) != 0) return bmp;
  const auto width = static_cast<std::int32_t>(le32(bytes, 18));
  const auto height = static_cast<std::int32_t>(le32(bytes, 22));
  const int bits = le16(bytes, 28);
  // A negative height (top-down rows) is rejected, so stored rows are always bottom-up.
  if (width <= 0 || height <= 0 || bits != 24) return bmp;
  // Rows are padded to four bytes: a width of 5 gives 15 bytes, rounded up to 16.
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
  const std::size_t offset = le32(bytes, 10);
  // The size field at offset 2 must equal the real file length.
  if (offset + rowBytes * height > bytes.size() || le32(bytes, 2) != bytes.size()) return bmp;
  bmp.width = width;
  bmp.height = height;
  bmp.bits = bits;
  bmp.rgb.resize(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    // Output row y comes from stored row height-1-y, and each stored pixel is B, G, R, so it is
    // swapped into R, G, B.
    const std::size_t row = offset + rowBytes * static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const std::size_t out = (static_cast<std::size_t>(y) * width + x) * 3;
      bmp.rgb[out] = bytes[row + x * 3 + 2];
      bmp.rgb[out + 1] = bytes[row + x * 3 + 1];
      bmp.rgb[out + 2] = bytes[row + x * 3];
    }
  }
  bmp.valid = true;
  return bmp;
}

Wav parseWav(const std::vector<std::uint8_t>& bytes) {
  Wav wav;
  // The fmt chunk must follow the RIFF header directly.
  if (bytes.size() < 44 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
      std::string(bytes.begin() + 8, bytes.begin() + 16) != "WAVEfmt ")
    return wav;
  wav.fmtSize = le32(bytes, 16);
  if (le16(bytes, 20) != 1) return wav;  // PCM only
  wav.channels = le16(bytes, 22);
  wav.rate = static_cast<int>(le32(bytes, 24));
  wav.bits = le16(bytes, 34);
  // The data chunk is expected right after fmt: 12 bytes of RIFF header plus fmt's 8-byte header,
  // so fmtSize 16 puts it at 36 and samples at 44.
  const std::size_t data = 20 + wav.fmtSize;
  if (data + 8 > bytes.size() || std::string(bytes.begin() + data, bytes.begin() + data + 4) != "data") return wav;
  const std::uint32_t size = le32(bytes, data + 4);
  // The data chunk must end the file exactly, and the RIFF size must equal the file length minus
  // 8.
  if (data + 8 + size != bytes.size() || le32(bytes, 4) + 8 != bytes.size()) return wav;
  // Samples are read as 16-bit little-endian whatever the bits field says. A trailing odd byte is
  // ignored.
  for (std::size_t i = data + 8; i + 1 < bytes.size(); i += 2) wav.samples.push_back(static_cast<std::int16_t>(le16(bytes, i)));
  wav.valid = true;
  return wav;
}

}  // namespace datagen_test
