// How large the window is and where the picture stands in it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/desktop/picture_fit.h"
#include "platform/host/desktop/shown_picture.h"
#include "platform/host/desktop/window_scale.h"

namespace {

TEST(WindowScale, ParsesOnlySmallWholeNumbers) {
  const struct {
    const char* text;
    int scale;
  } cases[] = {
      {nullptr, 1}, {"", 1}, {"1", 1}, {"2", 2}, {"3", 3}, {"8", 8}, {"9", 1},  {"0", 1},
      {"-2", 1},    {"2x", 1}, {" 2", 1}, {"1.5", 1}, {"99999999999999999999", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(host::desktop::parseWindowScale(c.text), c.scale) << (c.text ? c.text : "(null)");
}

TEST(WindowScale, NeverLargerThanTheDesktop) {
  EXPECT_EQ(host::desktop::windowScale("4", 640, 480, 3000, 2000), 4);
  EXPECT_EQ(host::desktop::windowScale("4", 640, 480, 1920, 1080), 2);
  EXPECT_EQ(host::desktop::windowScale("4", 640, 480, 800, 600), 1);
  EXPECT_EQ(host::desktop::windowScale("4", 640, 480, 0, 0), 4);
  EXPECT_EQ(host::desktop::windowScale(nullptr, 640, 480, 3000, 2000), 1);
}

TEST(PictureFit, UnscaledOnlyWhenFittingKeepsTheSize) {
  const struct {
    int windowWidth, windowHeight;
    bool unscaled;
  } cases[] = {
      {640, 480, true},     // the borderless window
      {800, 480, true},     // wider: bars at the sides
      {640, 600, true},     // taller: bars above and below
      {1280, 960, false},   // WUZZLES_SCALE=2
      {1024, 768, false},   // full screen
      {1000, 500, false},   // a resized window scales by 25/24
      {639, 480, false},    // narrower: scaled down
      {640, 479, false},
      {0, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(host::desktop::fitsUnscaled(c.windowWidth, c.windowHeight, 640, 480), c.unscaled)
        << c.windowWidth << " x " << c.windowHeight;
  }
  // No picture yet: nothing to keep at its size.
  EXPECT_FALSE(host::desktop::fitsUnscaled(640, 480, 0, 0));
}

TEST(PictureFit, CentredEdgeRoundsDown) {
  EXPECT_EQ(host::desktop::centredEdge(640, 640), 0);
  EXPECT_EQ(host::desktop::centredEdge(800, 640), 80);
  EXPECT_EQ(host::desktop::centredEdge(641, 640), 0);
  EXPECT_EQ(host::desktop::centredEdge(643, 640), 1);
}

// A 4 x 6 picture in rows of 5 pixels (the pitch is wider than the picture).
TEST(ShownPicture, TakesOnlyTheRowsThatChanged) {
  constexpr int kWidth = 4, kHeight = 6, kPitch = 5 * 2;
  std::vector<std::uint16_t> pixels(5 * kHeight, 0x1234);
  host::desktop::ShownPicture shown;
  auto take = [&] { return shown.takeChanges(pixels.data(), kWidth, kHeight, kPitch); };
  auto expectRows = [](host::desktop::RowSpan rows, int first, int count) {
    EXPECT_EQ(rows.count, count);
    if (count > 0) {
      EXPECT_EQ(rows.first, first);
    }
  };

  expectRows(take(), 0, kHeight);  // the first frame is shown whole
  expectRows(take(), 0, 0);        // nothing changed
  pixels[5 * 2 + 3] = 0;           // row 2, last column
  pixels[5 * 4] = 0;               // row 4, first column
  expectRows(take(), 2, 3);        // rows 2 to 4, the unchanged row 3 with them
  expectRows(take(), 0, 0);        // taken as shown
  pixels[5 * 5 + 4] = 0;           // past the picture's width: not shown
  expectRows(take(), 0, 0);
  pixels[5 * 5] = 7;
  expectRows(take(), 5, 1);        // the last row alone

  shown.forget();
  expectRows(take(), 0, kHeight);
  // Another size is another picture.
  expectRows(shown.takeChanges(pixels.data(), 3, 6, kPitch), 0, 6);
  expectRows(shown.takeChanges(pixels.data(), 3, 6, kPitch), 0, 0);
  // No picture: nothing to take, and the next one is whole.
  expectRows(shown.takeChanges(nullptr, 3, 6, kPitch), 0, 0);
  expectRows(shown.takeChanges(pixels.data(), 3, 6, kPitch), 0, 6);
}

}  // namespace
