// How large the window is and where the picture stands in it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/desktop/picture_fit.h"
#include "platform/host/desktop/shown_picture.h"
#include "platform/host/desktop/window_plan.h"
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

TEST(Letterbox, LargestPictureOfTheAspectCentred) {
  using host::desktop::letterbox;
  using host::desktop::PictureRect;
  const struct {
    int windowWidth, windowHeight;
    PictureRect shown;
  } cases[] = {
      {640, 480, {0, 0, 640, 480}},       // its own size
      {1280, 960, {0, 0, 1280, 960}},     // twice, no bars
      {1920, 1080, {240, 0, 1440, 1080}}, // bars left and right
      {800, 1000, {0, 200, 800, 600}},    // bars above and below
      {641, 480, {0, 0, 640, 480}},       // an odd pixel: the bar is on the right
      {643, 480, {1, 0, 640, 480}},
      {1, 1, {0, 0, 1, 1}},               // never an empty picture
  };
  for (const auto& c : cases) {
    EXPECT_EQ(letterbox(c.windowWidth, c.windowHeight, 640, 480), c.shown) << c.windowWidth << "x" << c.windowHeight;
  }
  EXPECT_EQ(letterbox(0, 0, 640, 480), (PictureRect{0, 0, 640, 480})) << "no window yet: the picture as it is";
}

TEST(Letterbox, PointerMapsIntoThePictureAndBarsToTheEdge) {
  using host::desktop::letterbox;
  using host::desktop::PicturePoint;
  using host::desktop::windowToPicture;
  const auto wide = letterbox(1920, 1080, 640, 480);  // 240 px bars, 2.25 times
  const struct {
    int x, y;
    PicturePoint at;
  } cases[] = {
      {240, 0, {0, 0}},       {1679, 1079, {639, 479}}, {960, 540, {320, 240}},
      {0, 500, {0, 222}},     {239, 10, {0, 4}},        {1919, 10, {639, 4}},     // bars: the nearest edge
      {-50, -50, {0, 0}},     {5000, 5000, {639, 479}},                          // outside: captured drags
      {242, 2, {0, 0}},       {243, 3, {1, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(windowToPicture(c.x, c.y, wide, 640, 480), c.at) << c.x << "," << c.y;
  // Unscaled, centred in a window one pixel wider: the bar is at the right.
  const auto odd = letterbox(641, 480, 640, 480);
  EXPECT_EQ(windowToPicture(639, 479, odd, 640, 480), (PicturePoint{639, 479}));
  EXPECT_EQ(windowToPicture(640, 0, odd, 640, 480), (PicturePoint{639, 0}));
}

TEST(WindowPlan, TheGamesAskTheScaleAndThePlayersWindow) {
  using host::desktop::planWindow;
  using host::desktop::WindowKind;
  using host::desktop::WindowPlan;
  const struct {
    bool fullScreen, desktopWindow;
    const char* scale;
    int desktopWidth, desktopHeight;
    WindowPlan plan;
  } cases[] = {
      {true, false, nullptr, 1920, 1080, {WindowKind::FullScreen, 1920, 1080, 1}},
      {true, false, "2", 1920, 1080, {WindowKind::FullScreen, 1920, 1080, 1}},  // no scale over the desktop
      {true, false, nullptr, 0, 0, {WindowKind::FullScreen, 640, 480, 1}},      // unknown desktop
      {false, false, nullptr, 1920, 1080, {WindowKind::GameWindow, 640, 480, 1}},
      {false, false, "2", 1920, 1080, {WindowKind::GameWindow, 1280, 960, 2}},
      {false, false, "3", 1920, 1080, {WindowKind::GameWindow, 1280, 960, 2}},  // never past the desktop
      {false, false, "x", 1920, 1080, {WindowKind::GameWindow, 640, 480, 1}},
      {true, true, "2", 1920, 1080, {WindowKind::Desktop, 640, 480, 1}},
      {false, true, "2", 1920, 1080, {WindowKind::Desktop, 1280, 960, 2}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(planWindow(c.fullScreen, c.desktopWindow, 640, 480, c.desktopWidth, c.desktopHeight, c.scale), c.plan)
        << c.fullScreen << c.desktopWindow << (c.scale ? c.scale : "-");
  }
}

}  // namespace
