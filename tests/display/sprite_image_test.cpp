/*
 * Checks how SpriteImage loads BMP files written by the fixture, draws them keyed and opaque, and
 * reloads them after surface loss, along with the clipping arithmetic in clipImage. SetUp brings
 * the display up windowed and fills the clip with blue 0x001F, so any pixel a draw leaves alone
 * reads 0x001F. writeFramed gives a picture whose black border matches the colour key, so keyed
 * and opaque draws differ only at the border.
 */
#include "display/sprite_image.h"

#include "display/sprite_surface.h"
#include "display_fixture.h"

using namespace display_test;
using namespace ddraw;

namespace {

class SpriteImageTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    ASSERT_EQ(start(DISPLAY_WINDOWED), 1);
    fillClip(0, 0, 255);  // blue background
  }
  // A w x h picture: black border of one pixel, white inside.
  void writeFramed(const char* path, int w, int h) {
    // The border pixels are 0 (black) and the inside is 0xFFFFFF (white), as 24-bit colours.
    writeFile(path, buildBmp(picture24(w, h, [w, h](int x, int y) {
      return (x == 0 || y == 0 || x == w - 1 || y == h - 1) ? 0u : 0xFFFFFFu;
    })));
  }
  std::uint16_t screen(int x, int y) { return pixelAt(drawTarget(), x, y); }
};

// A topLeft of 0 centres the image on (x, y). For a 64 x 48 image at (10, 10), the corner falls at
// (-22, -14), so the source starts at (22, 14) and the destination at (0, 0). For 33 x 10 at (100,
// 50), the corner is (100 - 16, 50 - 5) = (84, 45). With a clip right and bottom of 639 and 479, a
// 64 x 48 image at (600, 440) keeps 39 x 39, which shows the clip edges are exclusive.
TEST(ClipImage, CasesFromTheCallers) {
  struct Case {
    int w, h, x, y, topLeft;
    win32::RECT clip;
    bool visible;
    win32::RECT source;
    win32::POINT dest;
  };
  const Case cases[] = {
      {64, 48, 10, 10, 0, {0, 0, 640, 480}, true, {22, 14, 64, 48}, {0, 0}},
      {64, 48, 600, 460, 1, {0, 0, 640, 480}, true, {0, 0, 40, 20}, {600, 460}},
      {33, 10, 100, 50, 0, {0, 0, 640, 480}, true, {0, 0, 33, 10}, {84, 45}},
      {64, 48, 700, 10, 1, {0, 0, 640, 480}, false, {}, {}},
      {64, 48, -64, 10, 1, {0, 0, 640, 480}, false, {}, {}},
      {64, 48, 0, 0, 1, {0, 0, 639, 479}, true, {0, 0, 64, 48}, {0, 0}},
      {64, 48, 600, 440, 1, {0, 0, 639, 479}, true, {0, 0, 39, 39}, {600, 440}},
      {10, 10, 5, 5, 1, {8, 8, 12, 12}, true, {3, 3, 7, 7}, {8, 8}},
  };
  for (const Case& c : cases) {
    win32::POINT dest;
    win32::RECT source;
    bool visible = clipImage(c.w, c.h, c.x, c.y, c.topLeft, c.clip, dest, source);
    EXPECT_EQ(visible, c.visible) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
    // Source and destination are compared only when both sides agree that the image is visible.
    if (c.visible && visible) {
      EXPECT_EQ(source.left, c.source.left);
      EXPECT_EQ(source.top, c.source.top);
      EXPECT_EQ(source.right, c.source.right);
      EXPECT_EQ(source.bottom, c.source.bottom);
      EXPECT_EQ(dest.x, c.dest.x);
      EXPECT_EQ(dest.y, c.dest.y);
    }
  }
}

// A keyed draw sets blitFlags to 17 and skips the black border; an opaque draw sets 16 and copies
// it.
TEST_F(SpriteImageTest, KeyedSkipsBlackOpaqueCopiesIt) {
  writeFramed("dat/framed.bmp", 8, 6);
  SpriteImage image;
  ASSERT_EQ(image.load("dat\\framed.bmp", 1), 1);
  EXPECT_EQ(image.width(), 8);
  EXPECT_EQ(image.height(), 6);

  image.drawKeyed(100, 100, 1);
  EXPECT_EQ(display().blitFlags, 17u);
  EXPECT_EQ(screen(100, 100), 0x001F) << "black border is transparent";
  EXPECT_EQ(screen(101, 101), 0xFFFF);

  image.drawOpaque(200, 100, 1);
  EXPECT_EQ(display().blitFlags, 16u);
  EXPECT_EQ(screen(200, 100), 0) << "opaque draws copy black";
  EXPECT_EQ(screen(201, 101), 0xFFFF);

  // Centred: an 8 x 6 image at (300, 100) starts at (296, 97).
  image.drawOpaque(300, 100, 0);
  EXPECT_EQ(screen(296, 97), 0);
  EXPECT_EQ(screen(295, 97), 0x001F);
}

TEST_F(SpriteImageTest, PaletteBitmapsConvertThroughGdi) {
  struct Case {
    int bitCount;
    std::vector<std::uint8_t> bits;  // one row
  };
  // Palette: 0 black, 1 red, others green; row pixels 1,0,...
  const Case cases[] = {{1, {0x80, 0, 0, 0}}, {4, {0x10, 0, 0, 0}}, {8, {1, 0, 0, 0}}};
  for (const Case& c : cases) {
    BmpSpec bmp;
    bmp.bitCount = c.bitCount;
    bmp.width = 2;
    bmp.height = 1;
    bmp.palette = {0, 0, 0, 0, 0, 0, 255, 0};
    bmp.clrUsed = 2;
    bmp.bits = c.bits;
    writeFile("dat/pal.bmp", buildBmp(bmp));
    SpriteImage image;
    ASSERT_EQ(image.load("dat\\pal.bmp", 1), 1) << c.bitCount;
    EXPECT_EQ(pixelAt(image.surface(), 0, 0), 0xF800) << c.bitCount;
    EXPECT_EQ(pixelAt(image.surface(), 1, 0), 0) << c.bitCount;
  }
}

TEST_F(SpriteImageTest, BottomUpAndTopDownLandTheSameWay) {
  BmpSpec bottomUp = picture24(1, 2, [](int, int y) { return y == 0 ? 0xFF0000u : 0x0000FFu; });
  writeFile("dat/up.bmp", buildBmp(bottomUp));
  // A negative height marks a top-down file, so the two 4-byte rows (3 bytes of pixel plus
  // padding) are swapped to describe the same picture.
  BmpSpec topDown = bottomUp;
  topDown.height = -2;
  std::swap_ranges(topDown.bits.begin(), topDown.bits.begin() + 4, topDown.bits.begin() + 4);
  writeFile("dat/down.bmp", buildBmp(topDown));
  for (const char* name : {"dat\\up.bmp", "dat\\down.bmp"}) {
    SpriteImage image;
    ASSERT_EQ(image.load(name, 1), 1) << name;
    EXPECT_EQ(image.height(), 2);
    EXPECT_EQ(pixelAt(image.surface(), 0, 0), 0xF800) << name << ": red on top";
    EXPECT_EQ(pixelAt(image.surface(), 0, 1), 0x001F) << name;
  }
}

// An 8-pixel-wide image drawn at x = 640 or x = -8 lies wholly outside the clip, so the screen's
// change count stays the same.
TEST_F(SpriteImageTest, OutsideTheClipDrawsNothing) {
  writeFramed("dat/framed.bmp", 8, 6);
  SpriteImage image;
  ASSERT_EQ(image.load("dat\\framed.bmp", 1), 1);
  int changes = host_.fake.screenChanges;
  image.drawOpaque(640, 0, 1);
  image.drawOpaque(-8, 0, 1);
  EXPECT_EQ(host_.fake.screenChanges, changes);
}

// A missing file shows one "File Not Found!" box and leaves a 0 x 0 image. Later draws and
// restoreBlankIfLost do nothing and show no further message.
TEST_F(SpriteImageTest, ImageWithoutSurfaceIsHarmless) {
  SpriteImage image;
  EXPECT_EQ(image.load("dat\\missing.bmp", 1), 0);
  ASSERT_EQ(host_.fake.messageBoxes.size(), 1u);
  EXPECT_EQ(host_.fake.messageBoxes[0].text, "File Not Found!");
  EXPECT_EQ(image.width(), 0);
  EXPECT_EQ(image.height(), 0);
  image.drawKeyed(10, 10, 0);
  image.drawOpaque(10, 10, 1);
  EXPECT_EQ(screen(10, 10), 0x001F);
  EXPECT_FALSE(image.restoreBlankIfLost());
  EXPECT_EQ(host_.fake.messageBoxes.size(), 1u) << "no message per draw";

  // A 70-character file name also fails to load and leaves no surface.
  std::string longName = "dat\\" + std::string(70, 'x') + ".bmp";
  EXPECT_EQ(image.load(longName.c_str(), 1), 0);
  EXPECT_EQ(image.surface(), nullptr);
}

// The next draw after a loss restores the surface and reloads the file. (50, 50) is the black
// border copied by an opaque draw, and (53, 53) is the white inside.
TEST_F(SpriteImageTest, LostImageIsReloadedOnItsNextDraw) {
  writeFramed("dat/framed.bmp", 8, 6);
  SpriteImage image;
  ASSERT_EQ(image.load("dat\\framed.bmp", 1), 1);
  host_.fake.loseSurfaces();
  EXPECT_EQ(image.surface()->IsLost(), DDERR_SURFACELOST);
  image.drawOpaque(50, 50, 1);
  EXPECT_EQ(image.surface()->IsLost(), DD_OK);
  EXPECT_EQ(pixelAt(image.surface(), 3, 3), 0xFFFF) << "the file's pixels are back";
  EXPECT_EQ(screen(53, 53), 0xFFFF);
  EXPECT_EQ(screen(50, 50), 0);
}

// A blank image has no file to reload, so drawing it after a loss shows no message.
// restoreBlankIfLost answers true only once after a loss, and false when the surface is not lost.
// Calling createBlank again gives the new size.
TEST_F(SpriteImageTest, LostBlankImageIsLeftToItsOwner) {
  SpriteImage body;
  body.createBlank(16, 12);
  EXPECT_EQ(body.width(), 16);
  EXPECT_EQ(body.height(), 12);
  EXPECT_FALSE(body.restoreBlankIfLost());
  host_.fake.loseSurfaces();
  body.drawKeyed(20, 20, 1);
  body.drawKeyed(20, 20, 1);
  EXPECT_TRUE(host_.fake.messageBoxes.empty()) << "no file to look for";
  EXPECT_TRUE(body.restoreBlankIfLost());
  EXPECT_EQ(body.surface()->IsLost(), DD_OK);
  EXPECT_NE(pixelAt(body.surface(), 0, 0), pixelAt(body.surface(), 4, 0)) << "restored contents show stripes";
  EXPECT_FALSE(body.restoreBlankIfLost());
  body.createBlank(4, 4);
  EXPECT_EQ(body.width(), 4);
}

}  // namespace
