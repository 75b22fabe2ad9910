// The application icon and the egg type's: one PNG per hicolor size, each
// drawn at its size, the application's sizes in the Windows .ico, and neither
// packaging/icons nor packaging/wuzzles.ico drifts from the generator.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "data_files.h"
#include "tests/support/scratch_folder.h"

namespace datagen_test {
namespace {

const char* const kAppId = "io.github.wuzzles.Wuzzles";

// Builds the value from the highest byte down, so width 2 at offset 4 reads a 16-bit little-endian
// count.
std::uint32_t littleEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

// Uses the same leak-suppression fallback as runGenerator. Arguments are appended as given, so
// callers quote their own paths.
std::string datagen(const std::string& arguments) {
  return std::string("LSAN_OPTIONS=\"${LSAN_OPTIONS:-suppressions=") + WZ_SOURCE_DIR + "/tests/lsan.supp}\" '" +
         WZ_DATAGEN + "' " + arguments;
}

std::uint32_t bigEndian32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) | (std::uint32_t{bytes[at + 2]} << 8) |
         bytes[at + 3];
}

// Each PNG is checked at its IHDR: an 8-byte signature, a 4-byte length and the chunk type put
// width at 16, height at 20, bit depth at 24 and colour type at 25, where 6 means RGBA. More than
// 33 bytes covers that header plus its CRC.
TEST(Icons, EveryIconInEverySizeIsAnRgbaPngOfThatSizeAndMatchesTheCommittedOne) {
  const testing_support::ScratchFolder out("icons");
  const std::string command = datagen("--icons '" + out.path().string() + "' " + kAppId);
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::filesystem::path committed = std::filesystem::path(WZ_SOURCE_DIR) / "packaging" / "icons";
  for (const char* icon : {kAppId, "application-x-wuzzles-egg"}) {
    // It starts empty for each icon, so every size must differ from the size before it.
    std::vector<std::uint8_t> previous;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
      const std::string file = std::to_string(size) + "x" + std::to_string(size) + "/" + std::string(icon) + ".png";
      const auto png = readBytes(out.path() / file);
      ASSERT_GT(png.size(), 33u) << file;
      const std::vector<std::uint8_t> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
      EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin())) << file;
      EXPECT_EQ(bigEndian32(png, 16), static_cast<std::uint32_t>(size)) << file << " width";
      EXPECT_EQ(bigEndian32(png, 20), static_cast<std::uint32_t>(size)) << file << " height";
      EXPECT_EQ(png[24], 8) << file << " bit depth";
      EXPECT_EQ(png[25], 6) << file << " is not RGBA";
      EXPECT_NE(png, previous);
      previous = png;
      EXPECT_EQ(readBytes(committed / file), png) << "packaging/icons/" << file << " is stale; run scripts/gen-data.sh";
    }
  }
}

// Each entry's size in the directory and in its own header; the 256-pixel
// one a PNG, the others 32-bit bitmaps of twice the height (picture and mask).
TEST(Icons, TheWindowsIconHoldsEverySizeAndMatchesTheCommittedOne) {
  const testing_support::ScratchFolder out("ico");
  const std::filesystem::path ico = out.path() / "wuzzles.ico";
  ASSERT_EQ(std::system(datagen("--windows-icon '" + ico.string() + "'").c_str()), 0);
  const auto bytes = readBytes(ico);
  ASSERT_GE(bytes.size(), 6u);
  // The directory header is 6 bytes: reserved, type at 2 (1 for an icon), and the entry count at
  // 4.
  EXPECT_EQ(littleEndian(bytes, 2, 2), 1u) << "not an icon";
  const std::vector<std::uint32_t> sizes{16, 24, 32, 48, 64, 128, 256};
  ASSERT_EQ(littleEndian(bytes, 4, 2), sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    // Each directory entry is 16 bytes. Its width byte holds size & 0xFF, so 256 is stored as 0,
    // while the bit count, byte length and data offset sit at 6, 8 and 12.
    const std::size_t entry = 6 + 16 * i;
    const std::uint32_t size = sizes[i];
    EXPECT_EQ(bytes[entry], size & 0xFF) << size;
    EXPECT_EQ(littleEndian(bytes, entry + 6, 2), 32u) << size << " bits per pixel";
    const std::uint32_t length = littleEndian(bytes, entry + 8, 4);
    const std::uint32_t at = littleEndian(bytes, entry + 12, 4);
    // Every later read of this entry stays inside the file.
    ASSERT_LE(std::size_t{at} + length, bytes.size()) << size;
    if (size == 256) {
      const std::vector<std::uint8_t> picture(bytes.begin() + at, bytes.begin() + at + length);
      // Byte 1 is the 'P' after the PNG signature's 0x89.
      EXPECT_EQ(picture[1], 'P') << "the 256-pixel icon is not a PNG";
      EXPECT_EQ(bigEndian32(picture, 16), 256u);
    } else {
      EXPECT_EQ(littleEndian(bytes, at, 4), 40u) << size << " has no bitmap header";
      EXPECT_EQ(littleEndian(bytes, at + 4, 4), size);
      EXPECT_EQ(littleEndian(bytes, at + 8, 4), 2 * size);
      // The mask takes one bit per pixel, with rows padded to four bytes. For 24 that is 4 bytes a
      // row, so length = 40 + 2304 + 96 = 2440.
      const std::uint32_t maskRow = (size + 31) / 32 * 4;
      EXPECT_EQ(length, 40 + size * size * 4 + maskRow * size) << size;
    }
  }
  EXPECT_EQ(readBytes(std::filesystem::path(WZ_SOURCE_DIR) / "packaging" / "wuzzles.ico"), bytes)
      << "packaging/wuzzles.ico is stale; run scripts/gen-data.sh";
}

}  // namespace
}  // namespace datagen_test
