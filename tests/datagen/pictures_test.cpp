// The committed pictures parse as the game's reader expects and fit the
// places the game draws them.
#include <gtest/gtest.h>

#include <string>

#include "data_files.h"

namespace datagen_test {
namespace {

// A missing file parses as invalid, because readBytes returns nothing.
Bmp load(const std::string& name) { return parseBmp(readBytes(repoData() / name)); }

// Brightness of a pixel as the 5-6-5 display would keep it: zero is the key.
bool keyedBlack(const Bmp& b, int x, int y) { return (b.r(x, y) >> 3) == 0 && (b.g(x, y) >> 2) == 0 && (b.b(x, y) >> 3) == 0; }

// Related pictures must match a reference: the masks match the body, the other eyes match
// eyes-ahead, and the later cage and exhaust frames match their first frame.
TEST(Pictures, EveryPictureParsesAtItsSize) {
  const Bmp body = load("blob-base.bmp");
  ASSERT_TRUE(body.valid);
  struct Case {
    std::string name;
    int width, height;
  };
  std::vector<Case> cases{{"background.bmp", 640, 480}, {"help.bmp", 640, 480}};
  for (int n = 2; n <= 8; ++n) cases.push_back({"base-mask" + std::to_string(n) + ".bmp", body.width, body.height});
  const Bmp eyes = load("eyes-ahead.bmp");
  for (const char* name : {"eyes-left.bmp", "eyes-right.bmp", "eyes-half.bmp", "eyes-closed.bmp"})
    cases.push_back({name, eyes.width, eyes.height});
  const Bmp cage = load("birdcage1.bmp");
  for (int n = 2; n <= 6; ++n) cases.push_back({"birdcage" + std::to_string(n) + ".bmp", cage.width, cage.height});
  const Bmp flame = load("exhaust1.bmp");
  for (int n = 2; n <= 3; ++n) cases.push_back({"exhaust" + std::to_string(n) + ".bmp", flame.width, flame.height});
  for (const Case& c : cases) {
    const Bmp b = load(c.name);
    EXPECT_TRUE(b.valid) << c.name;
    EXPECT_EQ(b.width, c.width) << c.name;
    EXPECT_EQ(b.height, c.height) << c.name;
  }
  for (const char* name : {"mouth1.bmp", "rocket.bmp", "mouse00.bmp", "mouse01.bmp", "mouse02.bmp"})
    EXPECT_TRUE(load(name).valid) << name;
}

TEST(Pictures, BodyIsGreyWithASolidInside) {
  const Bmp body = load("blob-base.bmp");
  ASSERT_TRUE(body.valid);
  EXPECT_GE(body.width, 50);
  EXPECT_GE(body.height, 40);
  for (int y = 0; y < body.height; ++y)
    for (int x = 0; x < body.width; ++x) {
      // ASSERT stops at the first non-grey pixel instead of flooding the log.
      ASSERT_EQ(body.r(x, y), body.g(x, y)) << x << "," << y;
      ASSERT_EQ(body.b(x, y), body.g(x, y)) << x << "," << y;
    }
  // Outside is the key; the centre row is solid from edge to edge of the body.
  EXPECT_TRUE(body.black(0, 0));
  EXPECT_TRUE(body.black(body.width - 1, 0));
  const int cy = body.height / 2;
  // Walks in from both ends of the centre row past key pixels. The span must then exceed three
  // quarters of the width, e.g. 45 for a width of 60, with no pixel inside darker than 40.
  int first = 0, last = body.width - 1;
  while (first < body.width && body.black(first, cy)) ++first;
  while (last >= 0 && body.black(last, cy)) --last;
  ASSERT_LT(first, last);
  EXPECT_GT(last - first, body.width * 3 / 4);
  for (int x = first; x <= last; ++x) EXPECT_GE(body.g(x, cy), 40) << "dark hole at x " << x;
  // Lit from the upper left: brighter there than at the bottom.
  EXPECT_GT(body.g(body.width / 3, body.height / 4), body.g(body.width / 2, body.height * 7 / 8));
}

TEST(Pictures, MasksAreDarkOnlyWhereTheirPatternGoes) {
  for (int n = 2; n <= 8; ++n) {
    const std::string name = "base-mask" + std::to_string(n) + ".bmp";
    const Bmp mask = load(name);
    ASSERT_TRUE(mask.valid) << name;
    int dark = 0, white = 0;
    for (int y = 0; y < mask.height; ++y)
      for (int x = 0; x < mask.width; ++x) {
        // Dark means green below 64, and white must be exact 255 in all three channels. For 60×48
        // that needs more than 57 dark and more than 720 white pixels.
        if (mask.g(x, y) < 64) ++dark;
        if (mask.r(x, y) == 255 && mask.g(x, y) == 255 && mask.b(x, y) == 255) ++white;
      }
    const int total = mask.width * mask.height;
    EXPECT_GT(dark, total / 50) << name << " has almost no pattern";
    EXPECT_GT(white, total / 4) << name << " leaves almost nothing of the body colour";
  }
  // Seven different patterns.
  for (int a = 2; a <= 8; ++a)
    for (int b = a + 1; b <= 8; ++b)
      EXPECT_NE(load("base-mask" + std::to_string(a) + ".bmp").rgb, load("base-mask" + std::to_string(b) + ".bmp").rgb)
          << a << " and " << b;
}

TEST(Pictures, KeyedPicturesHaveAKeyedBorderAndNoDarkFringe) {
  const std::vector<std::string> keyed{"blob-base.bmp",  "eyes-ahead.bmp", "eyes-left.bmp", "eyes-right.bmp",
                                       "eyes-half.bmp",  "eyes-closed.bmp", "mouth1.bmp",   "birdcage1.bmp",
                                       "birdcage6.bmp",  "exhaust1.bmp",   "mouse00.bmp",   "mouse02.bmp"};
  for (const auto& name : keyed) {
    const Bmp b = load(name);
    ASSERT_TRUE(b.valid) << name;
    // At least one bottom corner must be the key.
    EXPECT_TRUE(b.black(0, b.height - 1) || b.black(b.width - 1, b.height - 1)) << name << " has no transparent corner";
    // Every pixel is either exactly the key or survives 5-6-5 packing.
    for (int y = 0; y < b.height; ++y) {
      for (int x = 0; x < b.width; ++x) {
        if (!b.black(x, y)) {
          ASSERT_FALSE(keyedBlack(b, x, y)) << name << " pixel " << x << "," << y << " turns into the key";
        }
      }
    }
  }
}

TEST(Pictures, MachinesFitTheirPlaces) {
  const Bmp cage = load("birdcage1.bmp");
  ASSERT_TRUE(cage.valid);
  EXPECT_LE(cage.width, 90);
  EXPECT_LE(cage.height, 110);
  // With the height capped at 110, this gives at most 119 + 55 = 174.
  EXPECT_LT(119 + cage.height / 2, 202) << "the cage must stay above the top ground line";

  const Bmp rocket = load("rocket.bmp");
  ASSERT_TRUE(rocket.valid);
  EXPECT_GE(rocket.width, 54) << "the passenger window is 54 px wide";
  EXPECT_GE(rocket.height / 2, 40) << "the window reaches 40 px below the centre";
  EXPECT_LT(50 + rocket.width, 494) << "rocket and cage overlap";
  // The flame starts at its top edge, touching the rocket's foot.
  const Bmp flame = load("exhaust1.bmp");
  ASSERT_TRUE(flame.valid);
  // The middle of the flame's top row must not be the key.
  EXPECT_FALSE(flame.black(flame.width / 2, 0));
}

TEST(Pictures, CursorHotSpotsAndSaveUnderSize) {
  const Bmp arrow = load("mouse00.bmp"), poke = load("mouse01.bmp"), grab = load("mouse02.bmp");
  ASSERT_TRUE(arrow.valid && poke.valid && grab.valid);
  for (const Bmp* b : {&arrow, &poke}) {
    // The grab cursor must be at least as large as the other two in both dimensions.
    EXPECT_GE(grab.width, b->width);
    EXPECT_GE(grab.height, b->height);
  }
  // The pointing tips sit at the top-left corner, where the hot spot is.
  auto nearCorner = [](const Bmp& b) {
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x)
        if (!b.black(x, y)) return true;
    return false;
  };
  EXPECT_TRUE(nearCorner(arrow));
  EXPECT_TRUE(nearCorner(poke));
}

TEST(Pictures, BackgroundShowsTheGroundLines) {
  const Bmp bg = load("background.bmp");
  ASSERT_TRUE(bg.valid);
  // Each ledge's grass starts exactly on its line; the row above is scenery.
  for (int line : {202, 284, 369}) {
    int grassy = 0, changed = 0;
    // Steps of 8 from 160 to 472 give 40 samples, and every one of them must pass both checks.
    for (int x = 160; x < 480; x += 8) {
      // Grass means green beats both red and blue by more than 40.
      if (bg.g(x, line) > bg.r(x, line) + 40 && bg.g(x, line) > bg.b(x, line) + 40) ++grassy;
      // The channels promote to int, so the differences can go negative before abs. The sum must
      // exceed 60 for a clear edge against the row above.
      const int diff = std::abs(bg.r(x, line) - bg.r(x, line - 1)) + std::abs(bg.g(x, line) - bg.g(x, line - 1)) +
                       std::abs(bg.b(x, line) - bg.b(x, line - 1));
      if (diff > 60) ++changed;
    }
    EXPECT_EQ(grassy, 40) << "line " << line;
    EXPECT_EQ(changed, 40) << "line " << line;
  }
}

}  // namespace
}  // namespace datagen_test
