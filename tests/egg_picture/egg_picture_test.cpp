// The egg's creature as the thumbnailer paints it: the same pixels the game
// shows for that creature, a clear background, and no picture at all for a
// file that is no egg.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/egg_picture/egg_check.h"
#include "app/egg_picture/egg_picture.h"
#include "png_file.h"
#include "tests/e2e/session.h"

namespace {

const std::filesystem::path SOURCE = WZ_SOURCE_DIR;
const std::string DATA = (SOURCE / "dat").string();

std::string bytesOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

const std::uint8_t* pixelAt(const egg_picture::RgbaPicture& picture, int x, int y) {
  return &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
}

class ShippedEgg : public ::testing::TestWithParam<const char*> {};

// The game, started with this one creature in its population at a known
// place, shows the same pixels wherever the thumbnail is not clear.
TEST_P(ShippedEgg, LooksAsTheGameDrawsIt) {
  const std::string egg = bytesOf(SOURCE / "tests/egg_picture/eggs" / GetParam());
  const auto picture = egg_picture::paintEggCreature(egg, DATA);
  ASSERT_TRUE(picture.has_value());
  ASSERT_EQ(picture->width, 64);
  ASSERT_EQ(picture->height, 56);

  e2e::Session session;
  const std::string genomeLine = egg.substr(egg.find('\n') + 1);
  std::ofstream(session.dir() / "game.dat") << "1\n320.000000 369\n" << genomeLine << "0\n";
  ASSERT_EQ(session.run("ticks 1\nscreenshot shot.png\n"), 0) << session.errors;
  const auto shot = egg_picture_test::readPng((session.dir() / "shot.png").string());
  ASSERT_TRUE(shot.has_value());
  // The body is drawn centred 30 pixels above where the creature stands.
  const int left = 320 - 32, top = 369 - 30 - 28;
  int opaque = 0, clear = 0;
  for (int y = 0; y < picture->height; ++y) {
    for (int x = 0; x < picture->width; ++x) {
      const std::uint8_t* mine = pixelAt(*picture, x, y);
      if (mine[3] == 0) {
        ++clear;
        continue;
      }
      ++opaque;
      const std::uint8_t* game = pixelAt(*shot, left + x, top + y);
      ASSERT_EQ(std::vector<int>(mine, mine + 3), std::vector<int>(game, game + 3)) << "at " << x << ", " << y;
    }
  }
  // A creature, not an empty or a filled square.
  EXPECT_GT(opaque, 64 * 56 / 3);
  EXPECT_GT(clear, 0);
  EXPECT_EQ(pixelAt(*picture, 0, 0)[3], 0) << "the corner is not clear";
}

INSTANTIATE_TEST_SUITE_P(Eggs, ShippedEgg, ::testing::Values("fluffy.egg", "spotted.egg", "yellow-crlf.egg"));

TEST(EggPicture, DiffersWithTheGenome) {
  const auto fluffy = egg_picture::paintEggCreature(bytesOf(SOURCE / "tests/egg_picture/eggs/fluffy.egg"), DATA);
  const auto spotted = egg_picture::paintEggCreature(bytesOf(SOURCE / "tests/egg_picture/eggs/spotted.egg"), DATA);
  ASSERT_TRUE(fluffy && spotted);
  EXPECT_NE(fluffy->rgba, spotted->rgba);
}

TEST(EggPicture, NothingWithoutThePictures) {
  const testing_support::ScratchFolder empty("no-data");
  EXPECT_FALSE(egg_picture::paintEggCreature(bytesOf(SOURCE / "tests/egg_picture/eggs/fluffy.egg"),
                                             empty.path().string()));
}

// Every egg the fuzzer kept: a picture exactly for the whole eggs, and never
// a crash, a leak or a hang on the rest.
TEST(EggPicture, FuzzCorpusIsDrawnOrCleanlyRefused) {
  int drawn = 0, refused = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SOURCE / "fuzz/corpus/egg_file")) {
    const std::string bytes = bytesOf(entry.path());
    const auto picture = egg_picture::paintEggCreature(bytes, DATA);
    EXPECT_EQ(picture.has_value(), egg_picture::isWholeEgg(bytes)) << entry.path();
    (picture ? drawn : refused) += 1;
  }
  // The corpus reaches both ways.
  EXPECT_GT(drawn, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
