// Blits onto a surface wait and are drawn front to back. Whatever comes
// after them must find what drawing each at once would have left: many
// overlapping sprites, parts and opaque copies mixed with the operations
// that cannot wait, and every way of looking at or changing the pixels
// involved.
#include <random>

#include "display_fixture.h"
#include "tests/doubles/drawing_order.h"
#include "platform/gdi/gdi.h"

using namespace display_test;
using namespace ddraw;

namespace {

// Not a multiple of 64 pixels wide, so rows end inside a word of coverage.
constexpr int TARGET_WIDTH = 200;
constexpr int TARGET_HEIGHT = 90;

struct SpriteShape {
  int width;
  int height;
  std::uint16_t key;
};

// Blobs of opaque pixels with key holes and margins, in colours next to the key.
std::vector<std::uint16_t> spritePixels(const SpriteShape& shape, std::mt19937& random) {
  std::vector<std::uint16_t> pixels(static_cast<std::size_t>(shape.width) * shape.height, shape.key);
  const int blobs = 1 + static_cast<int>(random() % 4);
  for (int b = 0; b < blobs; ++b) {
    const int cx = static_cast<int>(random() % static_cast<unsigned>(shape.width));
    const int cy = static_cast<int>(random() % static_cast<unsigned>(shape.height));
    const int r = 2 + static_cast<int>(random() % static_cast<unsigned>(std::max(shape.width, shape.height)));
    for (int y = 0; y < shape.height; ++y) {
      for (int x = 0; x < shape.width; ++x) {
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > r * r) continue;
        // Some holes inside the blob, some short, some long.
        if ((x * 7 + y * 3 + b) % 11 == 0) continue;
        pixels[static_cast<std::size_t>(y) * shape.width + x] =
            static_cast<std::uint16_t>(shape.key ^ (1u + random() % 0xFFFEu));
      }
    }
  }
  return pixels;
}

class DeferredBlitTest : public DirectDrawFixture {
 protected:
  void SetUp() override {
    // A handful of copies would be drawn back to front; these tests are
    // about what waits, so it is drawn over the covered target.
    chooseDrawingOrder(DrawingOrder::FrontToBack);
    DirectDrawFixture::SetUp();
    if (HasFatalFailure()) return;
    target_ = create(TARGET_WIDTH, TARGET_HEIGHT);
  }
  void TearDown() override {
    for (IDirectDrawSurface* surface : sources_) surface->Release();
    target_->Release();
    DirectDrawFixture::TearDown();
    allowDeferredBlits(true);
    chooseDrawingOrder(DrawingOrder::Chosen);
  }

  IDirectDrawSurface* sprite(const SpriteShape& shape, std::mt19937& random) {
    IDirectDrawSurface* surface = create(shape.width, shape.height);
    const auto pixels = spritePixels(shape, random);
    fillSurface(surface, [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * shape.width + x]; });
    setSourceKey(surface, shape.key, shape.key);
    sources_.push_back(surface);
    return surface;
  }
  IDirectDrawSurface* opaque(int width, int height, std::uint16_t base) {
    IDirectDrawSurface* surface = create(width, height);
    fillSurface(surface, [&](int x, int y) { return static_cast<std::uint16_t>(base + x * 3 + y * 101); });
    sources_.push_back(surface);
    return surface;
  }
  std::vector<std::uint16_t> targetPixels() { return allPixels(target_); }

  IDirectDrawSurface* target_ = nullptr;
  std::vector<IDirectDrawSurface*> sources_;
};

// One random scene of a few hundred operations, drawn deferred and drawn at
// once, must leave the same pixels.
TEST_F(DeferredBlitTest, ManyOverlappingBlitsLeaveWhatDrawingEachAtOnceLeaves) {
  std::mt19937 random(2024);
  const SpriteShape shapes[] = {
      {64, 56, 0}, {40, 22, 0}, {16, 12, 0}, {130, 12, 0xF81F}, {5, 5, 0xFFFF}, {90, 40, 0x0001},
  };
  std::vector<IDirectDrawSurface*> sprites;
  for (const SpriteShape& shape : shapes) sprites.push_back(sprite(shape, random));
  IDirectDrawSurface* background = opaque(TARGET_WIDTH, TARGET_HEIGHT, 0x0200);
  IDirectDrawSurface* tile = opaque(33, 17, 0x4000);
  // Keyed by a range of colours: drawn at once, between the waiting ones.
  IDirectDrawSurface* ranged = sprite({24, 24, 0x0000}, random);
  setSourceKey(ranged, 0x0000, 0x3000);
  ASSERT_FALSE(HasFatalFailure());

  enum class Op { Sprite, SpritePart, Background, TilePart, Fill, Ranged, Self, Peek };
  struct Step {
    Op op;
    IDirectDrawSurface* source;
    win32::RECT part;
    int x;
    int y;
  };
  std::vector<Step> steps;
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto partOf = [&](IDirectDrawSurface* surface, bool whole) {
    DDSURFACEDESC desc;
    desc.dwSize = DDSURFACEDESC_SIZE;
    surface->GetSurfaceDesc(&desc);
    const int w = static_cast<int>(desc.dwWidth), h = static_cast<int>(desc.dwHeight);
    if (whole) return win32::RECT{0, 0, w, h};
    const int left = pick(w), top = pick(h);
    return win32::RECT{left, top, left + 1 + pick(w - left), top + 1 + pick(h - top)};
  };
  for (int i = 0; i < 400; ++i) {
    const int roll = pick(100);
    Step step{};
    if (roll < 55) {
      step = {Op::Sprite, sprites[static_cast<std::size_t>(pick(static_cast<int>(sprites.size())))], {}, 0, 0};
    } else if (roll < 75) {
      step = {Op::SpritePart, sprites[static_cast<std::size_t>(pick(static_cast<int>(sprites.size())))], {}, 0, 0};
    } else if (roll < 77) {
      step = {Op::Background, background, {}, 0, 0};
    } else if (roll < 85) {
      step = {Op::TilePart, tile, {}, 0, 0};
    } else if (roll < 88) {
      step = {Op::Fill, nullptr, {}, 0, 0};
    } else if (roll < 92) {
      step = {Op::Ranged, ranged, {}, 0, 0};
    } else if (roll < 94) {
      step = {Op::Self, target_, {}, 0, 0};
    } else {
      step = {Op::Peek, nullptr, {}, 0, 0};
    }
    if (step.source != nullptr) {
      step.part = step.op == Op::Self ? win32::RECT{pick(TARGET_WIDTH / 2), pick(TARGET_HEIGHT / 2), 0, 0}
                                      : partOf(step.source, step.op != Op::SpritePart && step.op != Op::TilePart);
      if (step.op == Op::Self) {
        step.part.right = step.part.left + 1 + pick(TARGET_WIDTH / 2);
        step.part.bottom = step.part.top + 1 + pick(TARGET_HEIGHT / 2);
      }
      step.x = pick(TARGET_WIDTH - (step.part.right - step.part.left) + 1);
      step.y = pick(TARGET_HEIGHT - (step.part.bottom - step.part.top) + 1);
    } else if (step.op == Op::Fill) {
      const int left = pick(TARGET_WIDTH - 1), top = pick(TARGET_HEIGHT - 1);
      step.part = {left, top, left + 1 + pick(TARGET_WIDTH - left - 1), top + 1 + pick(TARGET_HEIGHT - top - 1)};
    }
    steps.push_back(step);
  }

  // What the target holds at each look and at the end.
  std::vector<std::vector<std::uint16_t>> seen;
  auto play = [&](bool deferred) {
    seen.clear();
    allowDeferredBlits(deferred);
    fillSurface(target_, [](int x, int y) { return static_cast<std::uint16_t>(0x7000 + x + y); });
    for (const Step& step : steps) {
      win32::RECT part = step.part;
      const auto x = static_cast<DWORD>(step.x), y = static_cast<DWORD>(step.y);
      switch (step.op) {
        case Op::Sprite:
        case Op::SpritePart:
        case Op::Ranged:
          ASSERT_EQ(target_->BltFast(x, y, step.source, &part, DDBLTFAST_SRCCOLORKEY), DD_OK);
          break;
        case Op::Background:
        case Op::TilePart:
        case Op::Self:
          ASSERT_EQ(target_->BltFast(x, y, step.source, &part, DDBLTFAST_WAIT), DD_OK);
          break;
        case Op::Fill: {
          DDBLTFX fx;
          fx.dwSize = DDBLTFX_SIZE;
          fx.dwFillColor = 0x5A5A;
          ASSERT_EQ(target_->Blt(&part, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
          break;
        }
        case Op::Peek:
          seen.push_back(targetPixels());
          break;
      }
    }
  };
  play(false);
  ASSERT_FALSE(HasFatalFailure());
  seen.push_back(targetPixels());
  const auto atOnce = seen;
  const std::pair<DrawingOrder, const char*> orders[] = {{DrawingOrder::FrontToBack, "front to back"},
                                                         {DrawingOrder::BackToFront, "back to front"},
                                                         {DrawingOrder::Chosen, "as chosen"}};
  for (const auto& [order, name] : orders) {
    SCOPED_TRACE(name);
    chooseDrawingOrder(order);
    play(true);
    ASSERT_FALSE(HasFatalFailure());
    seen.push_back(targetPixels());
    ASSERT_EQ(seen.size(), atOnce.size());
    for (std::size_t look = 0; look < seen.size(); ++look) {
      ASSERT_EQ(seen[look].size(), atOnce[look].size());
      for (std::size_t i = 0; i < seen[look].size(); ++i) {
        ASSERT_EQ(seen[look][i], atOnce[look][i])
            << "look " << look << ", pixel " << i % TARGET_WIDTH << "," << i / TARGET_WIDTH;
      }
    }
  }
}

// A sprite blitted, then something done: what is seen afterwards holds the
// sprite as it was when blitted, under anything drawn later.
TEST_F(DeferredBlitTest, WhatFollowsABlitFindsItDrawn) {
  constexpr std::uint16_t UNDER = 0x2222;
  constexpr std::uint16_t SPRITE = 0x1357;
  struct Case {
    const char* name;
    // Runs after the blit; may release the source (then sets it null).
    std::function<void(IDirectDrawSurface*& source, IDirectDrawSurface* target)> after;
    // Reads a target pixel the way the case looks at it.
    std::function<std::uint16_t(IDirectDrawSurface* target, int x, int y)> look;
    // The pixel expected at (1, 1), inside the sprite, when it is not SPRITE.
    std::uint16_t atOneOne = SPRITE;
  };
  auto byLock = [](IDirectDrawSurface* target, int x, int y) { return pixelAt(target, x, y); };
  const Case cases[] = {
      {"source rewritten",
       [](auto*& source, auto*) { fillSurface(source, [](int, int) { return std::uint16_t{0x0F0F}; }); }, byLock},
      {"source released",
       [](auto*& source, auto*) {
         source->Release();
         source = nullptr;
       },
       byLock},
      {"source key changed to the sprite's colour, and the source blitted again",
       [](auto*& source, IDirectDrawSurface* target) {
         DDCOLORKEY key;
         key.dwColorSpaceLowValue = key.dwColorSpaceHighValue = SPRITE;
         source->SetColorKey(DDCKEY_SRCBLT, &key);
         // Only the key column shows, at (7, 4..7).
         target->BltFast(4, 4, source, nullptr, DDBLTFAST_SRCCOLORKEY);
       },
       byLock},
      {"target copied onto another surface", [](auto*&, auto*) {},
       [this](IDirectDrawSurface* target, int x, int y) {
         IDirectDrawSurface* copy = create(8, 8);
         EXPECT_EQ(copy->BltFast(0, 0, target, nullptr, DDBLTFAST_WAIT), DD_OK);
         const std::uint16_t pixel = pixelAt(copy, x, y);
         copy->Release();
         return pixel;
       }},
      {"target read through a device context", [](auto*&, auto*) {},
       [](IDirectDrawSurface* target, int x, int y) {
         win32::HDC dc = nullptr;
         if (target->GetDC(&dc) != DD_OK) return std::uint16_t{0xDEAD};
         const win32::COLORREF colour = win32::GetPixel(dc, x, y);
         target->ReleaseDC(dc);
         // Back to the surface's 5-6-5 form: exact for colours read from it.
         const std::uint32_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
         return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
       }},
      {"a fill over the sprite",
       [](auto*&, IDirectDrawSurface* target) {
         DDBLTFX fx;
         fx.dwSize = DDBLTFX_SIZE;
         fx.dwFillColor = 0x7777;
         win32::RECT corner{0, 0, 2, 2};
         target->Blt(&corner, nullptr, nullptr, DDBLT_COLORFILL, &fx);
       },
       byLock, 0x7777},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IDirectDrawSurface* source = create(4, 4);
    // A key column at x = 3 shows the target through.
    fillSurface(source, [](int x, int) { return x == 3 ? std::uint16_t{0} : SPRITE; });
    setSourceKey(source, 0, 0);
    IDirectDrawSurface* target = create(8, 8);
    fillSurface(target, [](int, int) { return UNDER; });
    ASSERT_EQ(target->BltFast(0, 0, source, nullptr, DDBLTFAST_SRCCOLORKEY), DD_OK);
    c.after(source, target);
    EXPECT_EQ(c.look(target, 1, 1), c.atOneOne);
    EXPECT_EQ(c.look(target, 2, 3), SPRITE);
    EXPECT_EQ(c.look(target, 3, 1), UNDER);
    EXPECT_EQ(c.look(target, 5, 5), UNDER);
    target->Release();
    if (source != nullptr) source->Release();
  }
}

// A target released while copies wait for it: they go with it, and a new
// surface (perhaps at the same address) starts with nothing of theirs.
TEST_F(DeferredBlitTest, ReleasedTargetTakesItsWaitingCopiesWithIt) {
  std::mt19937 random(5);
  IDirectDrawSurface* source = sprite({16, 12, 0}, random);
  for (int round = 0; round < 3; ++round) {
    IDirectDrawSurface* doomed = create(32, 32);
    ASSERT_EQ(doomed->BltFast(round, round, source, nullptr, DDBLTFAST_SRCCOLORKEY), DD_OK);
    doomed->Release();
    IDirectDrawSurface* fresh = create(32, 32);
    fillSurface(fresh, [](int, int) { return std::uint16_t{0x3333}; });
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) ASSERT_EQ(pixelAt(fresh, x, y), 0x3333) << x << "," << y;
    }
    fresh->Release();
  }
}


}  // namespace

// A frame drawn on a back buffer and flipped is on the screen whole.
using DeferredBlitFlip = FlippingChainFixture;

TEST_F(DeferredBlitFlip, FlippedFrameHoldsEverySprite) {
  DDSURFACEDESC spriteDesc = testing_support::offscreenSurfaceDesc(4, 4);
  IDirectDrawSurface* sprite = nullptr;
  ASSERT_EQ(dd_->CreateSurface(&spriteDesc, &sprite, nullptr), DD_OK);
  fillSurface(sprite, [](int x, int) { return x == 0 ? std::uint16_t{0} : std::uint16_t{0x4444}; });
  DDCOLORKEY key;
  ASSERT_EQ(sprite->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);

  fillSurface(back_, [](int, int) { return std::uint16_t{0x1111}; });
  ASSERT_EQ(back_->BltFast(0, 0, sprite, nullptr, DDBLTFAST_SRCCOLORKEY), DD_OK);
  ASSERT_EQ(back_->BltFast(12, 4, sprite, nullptr, DDBLTFAST_SRCCOLORKEY), DD_OK);
  ASSERT_EQ(primary_->Flip(nullptr, 0), DD_OK);
  ASSERT_NE(host_.fake.screen.pixels, nullptr);
  EXPECT_EQ(shown(0, 0), 0x1111);
  EXPECT_EQ(shown(1, 0), 0x4444);
  EXPECT_EQ(shown(15, 7), 0x4444);
  EXPECT_EQ(shown(12, 7), 0x1111);
  EXPECT_EQ(shown(8, 2), 0x1111);
  sprite->Release();
}
