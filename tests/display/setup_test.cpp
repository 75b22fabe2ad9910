/*
 * Checks the display layer's set-up and basic drawing against the fake host: channel-mask
 * analysis, which pixel formats are accepted, the context left by initDisplay in the 5-6-5 and
 * 5-5-5 layouts, the message shown and the release done when each DirectDraw step fails, and
 * presenting in windowed, copy and flip modes. Most tests bring the display up through the
 * fixture's start(). Colour conversion, clip fills, restoring lost surfaces, fonts and text are
 * covered as well. Tests that bring the display up more than once release it and destroy
 * mainWindow between rounds, so each round begins without a window.
 */
#include "display/pixel_format.h"
#include "display_fixture.h"
#include "platform/gdi/gdi.h"

using namespace display_test;
using namespace ddraw;

namespace {

// The expected shift is the position of the mask's lowest set bit, and the expected bit count is
// the number of bits it sets.
struct MaskCase {
  win32::DWORD mask, shift, bits;
};

TEST(PixelFormat, ChannelMasksGiveShiftsAndBitCounts) {
  // For example, 0x07E0 sets bits 5 to 10, which gives shift 5 and 6 bits; 0x80000000 tests the
  // top bit on its own.
  const MaskCase cases[] = {
      {0xF800, 11, 5}, {0x07E0, 5, 6}, {0x001F, 0, 5},  // 5-6-5
      {0x7C00, 10, 5}, {0x03E0, 5, 5},                  // 5-5-5
      {0x80000000u, 31, 1},
  };
  for (const MaskCase& c : cases) {
    // Starting at 99 lets the checks see that analyseChannelMask really wrote both outputs.
    win32::DWORD shift = 99, bits = 99;
    EXPECT_TRUE(analyseChannelMask(c.mask, shift, bits)) << std::hex << c.mask;
    EXPECT_EQ(shift, c.shift) << std::hex << c.mask;
    EXPECT_EQ(bits, c.bits) << std::hex << c.mask;
  }
}

// A mask with no bits is refused, and so is a palette format. An RGB format with its green mask
// missing is refused, then accepted once the green mask 0x07E0 is set.
TEST(PixelFormat, ZeroMaskOrPaletteIsRefused) {
  win32::DWORD shift = 0, bits = 0;
  EXPECT_FALSE(analyseChannelMask(0, shift, bits));
  DDPIXELFORMAT palette;
  palette.dwFlags = DDPF_PALETTEINDEXED8;
  palette.dwRGBBitCount = 8;
  EXPECT_FALSE(isUsablePixelFormat(palette));
  DDPIXELFORMAT noGreen;
  noGreen.dwFlags = DDPF_RGB;
  noGreen.dwRGBBitCount = 16;
  noGreen.dwRBitMask = 0xF800;
  noGreen.dwBBitMask = 0x001F;
  EXPECT_FALSE(isUsablePixelFormat(noGreen));
  noGreen.dwGBitMask = 0x07E0;
  EXPECT_TRUE(isUsablePixelFormat(noGreen));
}

class SetUpTest : public DisplayTest {};

TEST_F(SetUpTest, ContextAfterSetUpInBothLayouts) {
  struct Case {
    host::PixelLayout layout;
    win32::DWORD shifts[3], bits[3];
  };
  const Case cases[] = {{host::PixelLayout::Rgb565, {11, 5, 0}, {5, 6, 5}},
                        {host::PixelLayout::Rgb555, {10, 5, 0}, {5, 5, 5}}};
  for (const Case& c : cases) {
    setAppWindowProc(quietWindowProc);
    host_.fake.layout = c.layout;
    // Copy mode brings up a full-screen 640 x 480 display at 16 bits; 1 means success.
    ASSERT_EQ(initDisplay(nullptr, win32::SW_SHOW, 640, 480, 16, DISPLAY_COPY), 1);
    DisplayContext& context = display();
    EXPECT_EQ(context.redShift, c.shifts[0]);
    EXPECT_EQ(context.greenShift, c.shifts[1]);
    EXPECT_EQ(context.blueShift, c.shifts[2]);
    EXPECT_EQ(context.redBits, c.bits[0]);
    EXPECT_EQ(context.greenBits, c.bits[1]);
    EXPECT_EQ(context.blueBits, c.bits[2]);
    // In copy mode the clip's right and bottom are one less than the screen size, while the
    // windowed test below expects 640 and 480 after resetClip.
    EXPECT_EQ(context.clip.right, 639);
    EXPECT_EQ(context.clip.bottom, 479);
    // A low colour-key value of 0 makes black the key for keyed blits.
    EXPECT_EQ(context.colourKey.dwColorSpaceLowValue, 0u);
    EXPECT_NE(context.backBuffer, nullptr);
    // In copy mode, drawing goes to the back buffer rather than the primary.
    EXPECT_EQ(drawTarget(), context.backBuffer);
    EXPECT_EQ(host_.fake.screen.width, 640);
    EXPECT_EQ(host_.fake.screen.layout, c.layout);
    EXPECT_TRUE(host_.fake.messageBoxes.empty());
    releaseDisplay();
    // After releaseDisplay, the fake host has no screen pixels left.
    EXPECT_EQ(host_.fake.screen.pixels, nullptr);
    win32::DestroyWindow(mainWindow);
    mainWindow = nullptr;
  }
}

TEST_F(SetUpTest, WindowedDrawsOnThePrimaryAlone) {
  ASSERT_EQ(start(DISPLAY_WINDOWED), 1);
  EXPECT_EQ(display().backBuffer, nullptr);
  EXPECT_EQ(drawTarget(), display().primary);
  resetClip();
  EXPECT_EQ(display().clip.right, 640);
  EXPECT_EQ(display().clip.bottom, 480);
}

// Each case fails one set-up step once. It expects exactly one "Game Init Failure" box with the
// step's text, no DirectDraw object or primary left, and the window destroyed. CreateSurface is
// tried once in exclusive mode and once in windowed mode.
TEST_F(SetUpTest, EachFailingStepShowsItsMessageAndReleases) {
  struct Case {
    faults::Operation operation;
    win32::DWORD flags;
    const char* text;
  };
  const Case cases[] = {
      {faults::Operation::DirectDrawCreate, DISPLAY_COPY, "DirectDrawCreate failed."},
      {faults::Operation::SetCooperativeLevel, DISPLAY_COPY, "SetCooperativeLevel failed."},
      {faults::Operation::SetDisplayMode, DISPLAY_COPY, "SetDisplayMode failed."},
      {faults::Operation::CreateSurface, DISPLAY_COPY, "CreateSurface (primary, exclusive) failed."},
      {faults::Operation::CreateSurface, DISPLAY_WINDOWED, "CreateSurface (primary, friendly) failed."},
  };
  for (const Case& c : cases) {
    host_.fake.messageBoxes.clear();
    // The pending failure is consumed by the next call of that operation only, so later calls
    // work.
    faults::failNext(c.operation, DDERR_GENERIC);
    EXPECT_EQ(start(c.flags), 0) << c.text;
    ASSERT_EQ(host_.fake.messageBoxes.size(), 1u) << c.text;
    EXPECT_EQ(host_.fake.messageBoxes[0].caption, "Game Init Failure");
    EXPECT_EQ(host_.fake.messageBoxes[0].text, c.text);
    EXPECT_EQ(display().directDraw, nullptr);
    EXPECT_EQ(display().primary, nullptr);
    EXPECT_FALSE(win32::IsWindow(mainWindow)) << "the window is destroyed";
    mainWindow = nullptr;
  }
}

TEST_F(SetUpTest, WithoutAnAppWindowProcCreationFailsSilently) {
  // The library answers 0 to everything, creation messages included.
  for (win32::DWORD flags : {DISPLAY_COPY, DISPLAY_WINDOWED}) {
    setAppWindowProc(nullptr);
    EXPECT_EQ(initDisplay(nullptr, win32::SW_SHOW, 640, 480, 16, flags), 0);
    EXPECT_EQ(mainWindow, nullptr);
    EXPECT_EQ(win32::currentWindow(), nullptr);
    EXPECT_TRUE(host_.fake.messageBoxes.empty());
    EXPECT_EQ(display().directDraw, nullptr);
    EXPECT_FALSE(host_.fake.windowOpen);
  }
}

// A depth of 8 bits gets through to the mode change, which fails with its own message.
TEST_F(SetUpTest, UnsupportedDepthFailsAtTheModeChange) {
  setAppWindowProc(quietWindowProc);
  EXPECT_EQ(initDisplay(nullptr, win32::SW_SHOW, 640, 480, 8, DISPLAY_COPY), 0);
  ASSERT_EQ(host_.fake.messageBoxes.size(), 1u);
  EXPECT_EQ(host_.fake.messageBoxes[0].text, "SetDisplayMode failed.");
}

// Colours convert by layout: in 5-6-5, pure red is 0xF800 and pure green 0x07E0; in 5-5-5, white
// is 0x7FFF. Pixel (0, 0) holds 0x1234 beforehand and must hold it afterwards, and CLR_INVALID
// returns that existing pixel unchanged.
TEST_F(SetUpTest, ColourToPixelConvertsAndKeepsPixelZero) {
  struct Case {
    host::PixelLayout layout;
    win32::COLORREF colour;
    win32::DWORD expected;
  };
  const Case cases[] = {
      {host::PixelLayout::Rgb565, win32::RGB(255, 255, 255), 0xFFFF},
      {host::PixelLayout::Rgb565, win32::RGB(0, 0, 0), 0},
      {host::PixelLayout::Rgb565, win32::RGB(255, 0, 0), 0xF800},
      {host::PixelLayout::Rgb565, win32::RGB(0, 255, 0), 0x07E0},
      {host::PixelLayout::Rgb555, win32::RGB(255, 255, 255), 0x7FFF},
      {host::PixelLayout::Rgb555, win32::RGB(0, 255, 0), 0x03E0},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(start(DISPLAY_WINDOWED, c.layout), 1);
    IDirectDrawSurface* target = drawTarget();
    fillSurface(target, [](int, int) { return std::uint16_t{0x1234}; });
    EXPECT_EQ(colourToPixel(target, c.colour), c.expected);
    EXPECT_EQ(pixelAt(target, 0, 0), 0x1234) << "pixel (0, 0) is put back";
    EXPECT_EQ(colourToPixel(target, win32::CLR_INVALID), 0x1234u);
    releaseDisplay();
    win32::DestroyWindow(mainWindow);
    mainWindow = nullptr;
  }
}

TEST_F(SetUpTest, FillClipFillsOnlyTheClip) {
  ASSERT_EQ(start(DISPLAY_WINDOWED), 1);
  fillClip(0, 0, 0);
  // The clip covers x 10 to 29 and y 20 to 39: the right and bottom values are exclusive, as the
  // checks at (30, 39) and (29, 40) show.
  setClip(10, 20, 30, 40);
  fillClip(255, 255, 255);
  IDirectDrawSurface* target = drawTarget();
  EXPECT_EQ(pixelAt(target, 10, 20), 0xFFFF);
  EXPECT_EQ(pixelAt(target, 29, 39), 0xFFFF);
  EXPECT_EQ(pixelAt(target, 30, 39), 0);
  EXPECT_EQ(pixelAt(target, 29, 40), 0);
  EXPECT_EQ(pixelAt(target, 9, 20), 0);
}

// A windowed present changes neither the present count nor the screen. A copy present adds one
// present and leaves the back buffer's contents in place. A flip shows the buffer that was just
// drawn.
TEST_F(SetUpTest, PresentInEachMode) {
  // Windowed: nothing changes on the screen.
  ASSERT_EQ(start(DISPLAY_WINDOWED), 1);
  fillClip(255, 0, 0);
  int presents = host_.fake.presents;
  std::uint16_t before = host_.fake.screenPixel(5, 5);
  present();
  EXPECT_EQ(host_.fake.presents, presents);
  EXPECT_EQ(host_.fake.screenPixel(5, 5), before);
  releaseDisplay();
  win32::DestroyWindow(mainWindow);

  // Copy: the back buffer reaches the screen and keeps its contents.
  ASSERT_EQ(start(DISPLAY_COPY), 1);
  fillClip(0, 255, 0);
  // Before presenting, the screen still reads 0 because the fill went to the back buffer.
  EXPECT_EQ(host_.fake.screenPixel(5, 5), 0) << "drawing goes to the back buffer";
  presents = host_.fake.presents;
  present();
  EXPECT_EQ(host_.fake.presents, presents + 1);
  EXPECT_EQ(host_.fake.screenPixel(5, 5), 0x07E0);
  EXPECT_EQ(pixelAt(display().backBuffer, 5, 5), 0x07E0);
  releaseDisplay();
  win32::DestroyWindow(mainWindow);

  // Flip: the screen shows the other buffer.
  ASSERT_EQ(start(DISPLAY_FLIP), 1);
  fillClip(0, 0, 255);
  present();
  EXPECT_EQ(host_.fake.screenPixel(5, 5), 0x001F);
}

// An argument of 0 gives flags 16 and an argument of 7 gives 17; the sprite tests see the same two
// values after opaque and keyed draws.
TEST_F(SetUpTest, KeyedBlitFlagsStayUntilChanged) {
  setKeyedBlits(0);
  EXPECT_EQ(display().blitFlags, 16u);
  setKeyedBlits(7);
  EXPECT_EQ(display().blitFlags, 17u);
}

// restoreLost answers 0 when nothing is lost and 1 when it restored something. Losing the surfaces
// blanks the host screen, and restoring the primary brings back the back buffer with it.
TEST_F(SetUpTest, LostPrimaryIsRestoredOnce) {
  ASSERT_EQ(start(DISPLAY_COPY), 1);
  EXPECT_EQ(restoreLost(), 0);
  host_.fake.loseSurfaces();
  EXPECT_EQ(host_.fake.screen.pixels, nullptr) << "the host shows nothing while lost";
  EXPECT_EQ(display().backBuffer->IsLost(), DDERR_SURFACELOST);
  EXPECT_EQ(restoreLost(), 1);
  EXPECT_EQ(display().primary->IsLost(), DD_OK);
  EXPECT_EQ(display().backBuffer->IsLost(), DD_OK) << "the chain is restored together";
  EXPECT_NE(host_.fake.screen.pixels, nullptr);
  EXPECT_EQ(restoreLost(), 0);
}

// Creating a font in slot 3 twice deletes the first one, so DeleteObject on it then returns FALSE.
TEST_F(SetUpTest, CreateFontTwiceKeepsOneAndTextUsesTheTextColour) {
  ASSERT_EQ(start(DISPLAY_WINDOWED), 1);
  createFont(3, 24, "No Such Face Anywhere", 400);
  win32::HFONT first = display().fonts[3];
  ASSERT_NE(first, nullptr) << "any face name falls back to an installed one";
  createFont(3, 24, "Sans", 700);
  EXPECT_NE(display().fonts[3], nullptr);
  EXPECT_EQ(win32::DeleteObject(first), win32::FALSE) << "the first font was deleted";

  fillClip(0, 0, 0);
  // In 5-6-5, yellow (255, 255, 0) is 0xF800 | 0x07E0 = 0xFFE0, the value counted below as glyph
  // colour.
  setTextColour(255, 255, 0);
  setTextTransparent(1);
  drawText(3, "Wuzzles", 0, 0, 640, 100, nullptr, 0x1 /*DT_CENTER*/);
  IDirectDrawSurface* target = drawTarget();
  int inColour = 0, other = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 640; ++x) {
      std::uint16_t p = pixelAt(target, x, y);
      if (p == 0xFFE0) ++inColour;
      else if (p != 0) ++other;
    }
  }
  EXPECT_GT(inColour, 50) << "glyph cores take the text colour";
  EXPECT_EQ(pixelAt(target, 0, 0), 0) << "transparent text leaves the background";
  EXPECT_EQ(pixelAt(target, 5, 150), 0) << "nothing outside the rectangle";

  // Opaque text paints its background colour behind the line.
  setTextTransparent(0);
  setTextBackColour(0, 0, 255);
  // Opaque text fills behind the line with blue 0x001F; row 202 lies inside the text rectangle
  // that starts at y = 200.
  drawText(3, "Wuzzles", 0, 200, 640, 300, nullptr, 0x1);
  int background = 0;
  for (int x = 0; x < 640; ++x) background += pixelAt(target, x, 202) == 0x001F;
  EXPECT_GT(background, 10);
}

}  // namespace
