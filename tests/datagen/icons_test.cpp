// The application icon and the egg type's: one PNG per hicolor size, each drawn at its size,
// and packaging/icons never drifts from the generator.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "data_files.h"
#include "tests/support/scratch_folder.h"

namespace datagen_test {
namespace {

const char* const kAppId = "io.github.wuzzles.Wuzzles";

std::uint32_t bigEndian32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) | (std::uint32_t{bytes[at + 2]} << 8) |
         bytes[at + 3];
}

TEST(Icons, EveryIconInEverySizeIsAnRgbaPngOfThatSizeAndMatchesTheCommittedOne) {
  const testing_support::ScratchFolder out("icons");
  const std::string command = std::string("LSAN_OPTIONS=\"${LSAN_OPTIONS:-suppressions=") + WZ_SOURCE_DIR +
                              "/tests/lsan.supp}\" '" + WZ_DATAGEN + "' --icons '" + out.path().string() + "' " + kAppId;
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::filesystem::path committed = std::filesystem::path(WZ_SOURCE_DIR) / "packaging" / "icons";
  for (const char* icon : {kAppId, "application-x-wuzzles-egg"}) {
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

}  // namespace
}  // namespace datagen_test
