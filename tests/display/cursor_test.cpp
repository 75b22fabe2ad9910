/*
 * Drives MouseCursor against a windowed display whose primary surface holds a position-coded
 * pattern. It checks that a move draws the first cursor picture with its black pixel left out, and
 * that the next move puts back what it covered. After markRedrawn the save is stale, so the next
 * move restores nothing, and drawImage picks a picture by index, with index 3 putting the saved
 * block back. A missing picture file is reported once and draws nothing.
 */
#include "display/mouse_cursor.h"

#include "display_fixture.h"

using namespace display_test;

namespace {

class CursorTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    // Each cursor picture is one flat colour with a black corner pixel.
    const std::uint32_t colours[3] = {0xFF0000, 0x00FF00, 0xFFFF00};
    const char* names[3] = {"dat/mouse00.bmp", "dat/mouse01.bmp", "dat/mouse02.bmp"};
    for (int i = 0; i < 3; ++i) {
      std::uint32_t c = colours[i];
      // Only (31, 31) is black; the move test expects that corner to let the screen show through.
      writeFile(names[i], buildBmp(picture24(32, 32, [c](int x, int y) { return x == 31 && y == 31 ? 0u : c; })));
    }
    ASSERT_EQ(start(DISPLAY_WINDOWED), 1);
    // A screen whose pixels tell their position.
    fillSurface(display().primary, [](int x, int y) { return static_cast<std::uint16_t>((x * 7 + y * 13) | 1); });
  }
  // Or-ing in 1 makes every value odd, so no screen pixel is 0 or equals any cursor colour
  // (0xF800, 0x07E0 and 0xFFE0 are even); original() recomputes the same value to check restores.
  static std::uint16_t original(int x, int y) { return static_cast<std::uint16_t>((x * 7 + y * 13) | 1); }
};

TEST_F(CursorTest, SaveUnderAtTheScreenEdgeTakesOnlyWhatIsOnScreen) {
  MouseCursor cursor;
  // At (620, 470) the 32 x 32 cursor runs past the right and bottom edges, so only 20 x 10 pixels
  // are on screen; the probed points are that block's two corners and its middle.
  cursor.move(620, 470);
  EXPECT_FALSE(host_.fake.pointerVisible) << "a move hides the system pointer";
  // Image 3 now holds the 20 x 10 block from (620, 470) at its (0, 0).
  cursor.markRedrawn();
  // Blanking the screen first means each checked pixel can only come back from the save taken at
  // the move.
  fillSurface(display().primary, [](int, int) { return std::uint16_t{0}; });
  cursor.drawImage(3);
  for (auto [x, y] : {std::pair{620, 470}, {639, 479}, {630, 475}}) {
    EXPECT_EQ(pixelAt(display().primary, x, y), original(x, y)) << x << "," << y;
  }
}

TEST_F(CursorTest, MovePutsBackWhatItCovered) {
  MouseCursor cursor;
  cursor.move(100, 100);
  // mouse00 is pure red, which is 0xF800 in the 565 layout.
  EXPECT_EQ(pixelAt(display().primary, 110, 110), 0xF800) << "a move draws mouse00";
  EXPECT_EQ(pixelAt(display().primary, 131, 131), original(131, 131)) << "its black pixel is transparent";
  cursor.move(300, 200);
  EXPECT_EQ(pixelAt(display().primary, 110, 110), original(110, 110)) << "the old place is restored";
  EXPECT_EQ(pixelAt(display().primary, 310, 210), 0xF800);
  // x = -1 keeps the position.
  cursor.move(-1, 0);
  EXPECT_EQ(cursor.x(), 300);
  EXPECT_EQ(pixelAt(display().primary, 310, 210), 0xF800);
  // (299, 210) lies one pixel left of the cursor, so the no-op move must not have drawn there.
  EXPECT_EQ(pixelAt(display().primary, 299, 210), original(299, 210));
}

TEST_F(CursorTest, FirstMoveAfterATickPutsNothingBack) {
  MouseCursor cursor;
  cursor.move(100, 100);
  // The tick draws a new frame, then the cursor for the held button.
  fillSurface(display().primary, [](int, int) { return std::uint16_t{0x0101}; });
  cursor.markRedrawn();
  const std::pair<int, std::uint16_t> buttons[] = {{0, 0xF800}, {1, 0x07E0}, {2, 0xFFE0}};
  for (auto [button, colour] : buttons) {
    cursor.drawImage(button);
    EXPECT_EQ(pixelAt(display().primary, 105, 105), colour) << button;
  }
  // Yellow from button 2 stays, because markRedrawn discarded the save made before the frame was
  // cleared.
  cursor.move(400, 300);
  EXPECT_EQ(pixelAt(display().primary, 105, 105), 0xFFE0) << "the stale save is not put back";
}

TEST_F(CursorTest, MissingPicturesAreReportedOnceAndDrawNothing) {
  // Removed before the cursor is built, so the report is expected right after construction.
  std::filesystem::remove("dat/mouse01.bmp");
  MouseCursor cursor;
  ASSERT_EQ(host_.fake.messageBoxes.size(), 1u);
  EXPECT_EQ(host_.fake.messageBoxes[0].text, "File Not Found!");
  cursor.move(10, 10);
  cursor.markRedrawn();
  cursor.drawImage(1);
  // Picture 1 never loaded, so drawing it leaves the red mouse00 that the move drew at (10, 10).
  EXPECT_EQ(pixelAt(display().primary, 15, 15), 0xF800);
}

}  // namespace
