// Thumbnails: scaled by nearest pixels to the size asked, and the program's
// answers to good eggs, bad files and bad command lines.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/egg_picture/thumbnail.h"
#include "png_file.h"
#include "tests/support/scratch_folder.h"

namespace {

using egg_picture::RgbaPicture;

// A picture whose every pixel tells where it came from.
RgbaPicture numbered(int width, int height) {
  // Each pixel stores its own x in red and y in green, so the output shows which source pixel was
  // chosen. Blue is 7 and alpha is 255.
  RgbaPicture picture{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.rgba.insert(picture.rgba.end(),
                          {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255});
  return picture;
}

// Source size, asked size and the output size expected.
struct ScaleCase {
  int width, height, size;
  int expectedWidth, expectedHeight;
};

// The longer side becomes the asked size and the other side keeps the ratio: 64 by 56 at 128 gives
// 128 by 112. Asks above 256 stop at 256 by 224, and 1 gives 1 by 1.
TEST(Thumbnail, ScalesByNearestPixel) {
  const ScaleCase cases[] = {
      {64, 56, 128, 128, 112}, {64, 56, 256, 256, 224}, {64, 56, 1024, 256, 224},
      {64, 56, 32, 32, 28},    {64, 56, 64, 64, 56},    {56, 64, 128, 112, 128},
      {64, 56, 1, 1, 1},
  };
  for (const ScaleCase& c : cases) {
    const RgbaPicture out = egg_picture::scaleToThumbnail(numbered(c.width, c.height), c.size);
    ASSERT_EQ(out.width, c.expectedWidth) << c.size;
    ASSERT_EQ(out.height, c.expectedHeight) << c.size;
    for (int y = 0; y < out.height; ++y) {
      for (int x = 0; x < out.width; ++x) {
        const std::uint8_t* p = &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4];
        // Nearest source column: at size 128, output x 5 reads column 5 * 64 / 128 = 2.
        EXPECT_EQ(p[0], x * c.width / out.width) << c.size << " at " << x << "," << y;
        EXPECT_EQ(p[1], y * c.height / out.height) << c.size << " at " << x << "," << y;
      }
    }
  }
}

const std::string GOOD_EGG = std::string(WZ_SOURCE_DIR) + "/tests/egg_picture/eggs/fluffy.egg";

// Runs the thumbnailer through the shell, with leak suppressions unless LSAN_OPTIONS is already
// set, and with its messages thrown away. It returns the exit status, or -1 if the program did not
// exit normally.
int runThumbnailer(const std::string& arguments) {
  const std::string command = std::string("LSAN_OPTIONS=\"${LSAN_OPTIONS:-suppressions=") + WZ_SOURCE_DIR +
                              "/tests/lsan.supp}\" '" + WZ_THUMBNAILER + "' " + arguments + " 2>/dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Thumbnailer, DrawsAGoodEggAtTheSizeAsked) {
  const testing_support::ScratchFolder out("thumbnails");
  const std::string data = std::string(" --data '") + WZ_SOURCE_DIR + "/dat' ";
  // Asking 512 still gives 256 pixels, the same cap scaleToThumbnail keeps.
  for (const auto& [size, width] : {std::pair{"128", 128}, {"256", 256}, {"512", 256}, {"48", 48}}) {
    const std::string png = (out / (std::string(size) + ".png")).string();
    ASSERT_EQ(runThumbnailer(std::string("-s ") + size + data + "'" + GOOD_EGG + "' '" + png + "'"), 0) << size;
    const auto picture = egg_picture_test::readPng(png);
    ASSERT_TRUE(picture.has_value()) << size;
    EXPECT_EQ(picture->width, width) << size;
    // Byte 3 is the alpha of the top-left pixel.
    EXPECT_EQ(picture->rgba[3], 0) << size << ": the corner is not clear";
  }
}

// Status 1 stands for an input that cannot be drawn: no egg, too big, a folder, a pipe, a missing
// file, or no pictures. Status 2 stands for a bad command line: no output path, a zero or
// non-numeric size, or an unknown option.
TEST(Thumbnailer, RefusesWhatIsNoEggAndWritesNothing) {
  const testing_support::ScratchFolder out("thumbnails");
  const std::string data = std::string(" --data '") + WZ_SOURCE_DIR + "/dat' ";
  std::ofstream(out / "text.egg") << "Dear diary,\n";
  std::ofstream(out / "huge.egg") << std::string(1 << 20, ' ');
  std::filesystem::create_directory(out / "folder.egg");
  // The pipe is created but never written to, so reading it would block.
  ASSERT_EQ(mkfifo((out / "pipe.egg").c_str(), 0600), 0);
  struct Refusal {
    std::string arguments;
    int status;
  };
  const std::string png = " '" + (out / "out.png").string() + "'";
  const Refusal cases[] = {
      {data + "'" + (out / "text.egg").string() + "'" + png, 1},
      {data + "'" + (out / "huge.egg").string() + "'" + png, 1},
      {data + "'" + (out / "folder.egg").string() + "'" + png, 1},
      // A pipe nobody writes to must not hang it.
      {data + "'" + (out / "pipe.egg").string() + "'" + png, 1},
      {data + "'" + (out / "missing.egg").string() + "'" + png, 1},
      {" --data '" + (out / "no-data").string() + "' '" + GOOD_EGG + "'" + png, 1},
      {"'" + GOOD_EGG + "'", 2},
      {"-s 0 '" + GOOD_EGG + "'" + png, 2},
      {"-s big '" + GOOD_EGG + "'" + png, 2},
      {"-x 1 '" + GOOD_EGG + "'" + png, 2},
  };
  for (const Refusal& c : cases) {
    EXPECT_EQ(runThumbnailer(c.arguments), c.status) << c.arguments;
    // No refusal may leave an output file behind.
    EXPECT_FALSE(std::filesystem::exists(out / "out.png")) << c.arguments;
  }
}

}  // namespace
