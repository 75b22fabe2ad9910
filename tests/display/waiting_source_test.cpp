// A surface that blits still wait to be drawn onto may itself be a keyed
// source, of another surface or of itself: whatever it gives must hold
// those blits, and its packed runs must outlive the copies that wait on them.
#include "display_fixture.h"

using namespace display_test;
using namespace ddraw;

namespace {

constexpr std::uint16_t KEY = 0x0000;
constexpr std::uint16_t SPRITE = 0x1357;
constexpr std::uint16_t UNDER = 0x2222;
constexpr std::uint16_t ELSEWHERE = 0x0F0F;

struct Spot {
  int x;
  int y;
};

class WaitingSourceTest : public DirectDrawFixture {
 protected:
  IDirectDrawSurface* surface(int width, int height, std::uint16_t colour) {
    IDirectDrawSurface* made = create(width, height);
    fillSurface(made, [colour](int, int) { return colour; });
    setSourceKey(made, KEY, KEY);
    made_.push_back(made);
    return made;
  }
  void TearDown() override {
    for (IDirectDrawSurface* surface : made_) surface->Release();
    DirectDrawFixture::TearDown();
  }
  std::vector<IDirectDrawSurface*> made_;
};

// A 4 x 4 sprite waits to be drawn onto the top-left corner of an 8 x 8
// surface; that surface is then copied keyed, as each case says. The pixel
// checked is where the sprite's (1, 1) lands.
TEST_F(WaitingSourceTest, KeyedCopyOfASurfaceHoldsTheBlitsWaitingOnIt) {
  struct Case {
    const char* name;
    // Copies `middle` (holding the waiting sprite) keyed, onto `first` and
    // `second` if it wants; returns the surface and point to look at.
    std::function<std::pair<IDirectDrawSurface*, Spot>(IDirectDrawSurface* middle, IDirectDrawSurface* first,
                                                       IDirectDrawSurface* second)>
        copy;
  };
  const Case cases[] = {
      {"onto another surface",
       [](IDirectDrawSurface* middle, IDirectDrawSurface* first, IDirectDrawSurface*) {
         EXPECT_EQ(first->BltFast(0, 0, middle, nullptr, DDBLTFAST_SRCCOLORKEY), DD_OK);
         return std::pair{first, Spot{1, 1}};
       }},
      {"onto another surface, then onto a third: the second copy too",
       [](IDirectDrawSurface* middle, IDirectDrawSurface* first, IDirectDrawSurface* second) {
         EXPECT_EQ(first->BltFast(0, 0, middle, nullptr, DDBLTFAST_SRCCOLORKEY), DD_OK);
         pixelAt(first, 0, 0);
         EXPECT_EQ(second->BltFast(0, 0, middle, nullptr, DDBLTFAST_SRCCOLORKEY), DD_OK);
         return std::pair{second, Spot{1, 1}};
       }},
      {"onto itself",
       [](IDirectDrawSurface* middle, IDirectDrawSurface*, IDirectDrawSurface*) {
         win32::RECT corner{0, 0, 4, 4};
         EXPECT_EQ(middle->BltFast(4, 4, middle, &corner, DDBLTFAST_SRCCOLORKEY), DD_OK);
         return std::pair{middle, Spot{5, 5}};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IDirectDrawSurface* sprite = surface(4, 4, SPRITE);
    IDirectDrawSurface* middle = surface(8, 8, UNDER);
    IDirectDrawSurface* first = surface(8, 8, ELSEWHERE);
    IDirectDrawSurface* second = surface(8, 8, ELSEWHERE);
    ASSERT_EQ(middle->BltFast(0, 0, sprite, nullptr, DDBLTFAST_SRCCOLORKEY), DD_OK);
    const auto [seen, at] = c.copy(middle, first, second);
    EXPECT_EQ(pixelAt(seen, at.x, at.y), SPRITE);
    EXPECT_EQ(pixelAt(middle, 1, 1), SPRITE);
  }
}

// A keyed blit of nothing but key pixels draws nothing onto a surface whose
// packed runs a waiting copy reads: that copy still draws the surface, whole
// or in part.
TEST_F(WaitingSourceTest, BlitOfOnlyKeyPixelsLeavesTheRunsOfWaitingCopies) {
  const win32::RECT parts[] = {{0, 0, 8, 8}, {2, 3, 7, 8}};
  for (const win32::RECT& part : parts) {
    SCOPED_TRACE(testing::Message() << "part from (" << part.left << ", " << part.top << ")");
    IDirectDrawSurface* source = surface(8, 8, UNDER);
    IDirectDrawSurface* target = surface(8, 8, ELSEWHERE);
    IDirectDrawSurface* blank = surface(4, 4, KEY);
    win32::RECT from = part;
    ASSERT_EQ(target->BltFast(0, 0, source, &from, DDBLTFAST_SRCCOLORKEY), DD_OK);
    ASSERT_EQ(source->BltFast(1, 1, blank, nullptr, DDBLTFAST_SRCCOLORKEY), DD_OK);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool drawn = x < part.right - part.left && y < part.bottom - part.top;
        ASSERT_EQ(pixelAt(target, x, y), drawn ? UNDER : ELSEWHERE) << x << "," << y;
      }
    }
  }
}

}  // namespace
