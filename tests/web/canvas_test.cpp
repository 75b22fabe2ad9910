// The web host's pure parts: the picture as canvas bytes, the part that needs
// uploading, and where a pointer on the page lands in the picture.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <tuple>
#include <vector>

#include "platform/host/web/canvas/page_mapping.h"
#include "platform/host/web/canvas/pixels.h"

namespace {

using host::web::changedRect;
using host::web::PageBox;
using host::web::pictureFromPage;
using host::web::rgb565ToRgba;
using host::web::PictureRect;

TEST(Rgb565ToRgba, WidensEachChannelToFullRange) {
  struct Case {
    std::uint16_t pixel;
    std::array<std::uint8_t, 4> rgba;
  };
  const Case cases[] = {
      {0x0000, {0, 0, 0, 255}},        {0xFFFF, {255, 255, 255, 255}}, {0xF800, {255, 0, 0, 255}},
      {0x07E0, {0, 255, 0, 255}},      {0x001F, {0, 0, 255, 255}},     {0x8410, {132, 130, 132, 255}},
      {0x0821, {8, 4, 8, 255}},        {0x7BEF, {123, 125, 123, 255}},
  };
  for (const Case& c : cases) {
    std::array<std::uint8_t, 4> out{};
    rgb565ToRgba(&c.pixel, 1, 1, 2, out.data());
    EXPECT_EQ(out, c.rgba) << std::hex << c.pixel;
  }
}

TEST(Rgb565ToRgba, FollowsThePitchAndPacksTheOutput) {
  // Two rows of two pixels, with a padding pixel at the end of each row.
  const std::uint16_t pixels[] = {0xF800, 0x07E0, 0x1234, 0x001F, 0xFFFF, 0x4321};
  std::vector<std::uint8_t> out(2 * 2 * 4, 7);
  rgb565ToRgba(pixels, 2, 2, 3 * sizeof(std::uint16_t), out.data());
  const std::vector<std::uint8_t> expected = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  EXPECT_EQ(out, expected);
}

TEST(ChangedRect, BoundsEveryDifferingPixel) {
  constexpr int WIDTH = 3;
  constexpr int HEIGHT = 5;
  struct Case {
    std::vector<std::pair<int, int>> changedPixels;  // row, column
    PictureRect expected;                            // x, y, width, height
  };
  const Case cases[] = {
      {{}, {0, 0, 0, 0}},
      {{{0, 0}}, {0, 0, 1, 1}},
      {{{4, 2}}, {2, 4, 1, 1}},
      {{{1, 1}, {3, 0}}, {0, 1, 2, 3}},
      {{{0, 2}, {4, 0}}, {0, 0, 3, 5}},
      // A row in the middle widens the columns found at the top and bottom.
      {{{1, 1}, {2, 2}, {3, 1}}, {1, 1, 2, 3}},
      {{{1, 1}, {2, 0}, {3, 1}}, {0, 1, 2, 3}},
      {{{2, 1}}, {1, 2, 1, 1}},
  };
  for (const Case& c : cases) {
    // The picture's rows are 4 pixels apart; the last pixel of each is padding.
    std::vector<std::uint16_t> shown(WIDTH * HEIGHT, 0x1111);
    std::vector<std::uint16_t> now(4 * HEIGHT, 0x1111);
    for (int row = 0; row < HEIGHT; ++row) now[row * 4 + 3] = 0xBEEF;
    for (auto [row, column] : c.changedPixels) now[row * 4 + column] = 0x2222;
    PictureRect rect = changedRect(shown.data(), now.data(), WIDTH, HEIGHT, 4 * sizeof(std::uint16_t));
    EXPECT_EQ(std::tie(rect.x, rect.y, rect.width, rect.height),
              std::tie(c.expected.x, c.expected.y, c.expected.width, c.expected.height))
        << "case with " << c.changedPixels.size() << " changed pixels";
    EXPECT_EQ(rect.empty(), c.changedPixels.empty());
  }
}

TEST(ChangedRect, FindsOnePixelAnywhereInAWideRow) {
  // Rows compared 32 pixels a step, then four at a time, then one by one:
  // widths with each part, and padding after each row that differs.
  constexpr int HEIGHT = 3;
  for (int width : {11, 32, 75}) {
    const int pitch = width + 2;
    for (int row = 0; row < HEIGHT; ++row) {
      for (int column = 0; column < width; ++column) {
        std::vector<std::uint16_t> shown(width * HEIGHT, 0x5555);
        std::vector<std::uint16_t> now(pitch * HEIGHT, 0x5555);
        for (int y = 0; y < HEIGHT; ++y) now[y * pitch + width] = now[y * pitch + width + 1] = 0xBEEF;
        now[row * pitch + column] = 0x5554;
        PictureRect rect = changedRect(shown.data(), now.data(), width, HEIGHT, pitch * sizeof(std::uint16_t));
        EXPECT_EQ(std::make_tuple(rect.x, rect.y, rect.width, rect.height), std::make_tuple(column, row, 1, 1))
            << "width " << width << ", row " << row << ", column " << column;
      }
    }
  }
}

TEST(PictureFromPage, ScalesIntoThePictureAndClampsOutside) {
  // A 640 x 480 picture shown at 1.5 times, its box 100 px from the left and
  // 20 px from the top of the page.
  const PageBox box{100, 20, 960, 720};
  struct Case {
    double pageX, pageY;
    int x, y;
  };
  const Case cases[] = {
      {100, 20, 0, 0},          // top-left corner
      {101.4, 21.4, 0, 0},      // still the first picture pixel
      {101.5, 21.5, 1, 1},      // the next one
      {580, 380, 320, 240},     // the middle
      {1059.9, 739.9, 639, 479},  // the last pixel
      {1060, 740, 639, 479},    // the box's far edge
      {-50, 5000, 0, 479},      // left of and below the box: the nearest edge
      {5000, -3, 639, 0},       // right of and above
  };
  for (const Case& c : cases) {
    host::web::PicturePoint point = pictureFromPage(c.pageX, c.pageY, box, 640, 480);
    EXPECT_EQ(point.x, c.x) << c.pageX << "," << c.pageY;
    EXPECT_EQ(point.y, c.y) << c.pageX << "," << c.pageY;
  }
}

TEST(PictureFromPage, AnEmptyExtentGivesZeroThatWay) {
  // A canvas not laid out yet (hidden, or the page still loading).
  struct Case {
    PageBox box;
    int x, y;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, 0, 0},
      {{10, 10, 0, 300}, 0, 64},
      {{10, 10, 400, -1}, 64, 0},
  };
  for (const Case& c : cases) {
    host::web::PicturePoint point = pictureFromPage(50, 50, c.box, 640, 480);
    EXPECT_EQ(point.x, c.x);
    EXPECT_EQ(point.y, c.y);
  }
}

}  // namespace
