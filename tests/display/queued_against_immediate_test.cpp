// Random sequences of surface operations over several surfaces, played once
// with blits waiting to be drawn and once with each blit drawn at once: every
// read along the way and every surface at the end must agree. The sequences
// mix keyed blits from surfaces that have blits waiting on them, blits of a
// surface onto itself, blits of nothing but key pixels, opaque blits, fills,
// colour-key changes, and reads and writes through Lock.
#include <random>

#include "display_fixture.h"
#include "tests/doubles/drawing_order.h"

using namespace display_test;
using namespace ddraw;

namespace {

struct Size {
  int width;
  int height;
};

// The last is all key: blits from it draw nothing.
constexpr Size SIZES[] = {{40, 30}, {64, 48}, {23, 17}, {80, 60}, {12, 9}};
// Index of the all-key surface. Sequences never pick it as a target, so its pixels and key never
// change and keyed blits from it always draw nothing.
constexpr std::size_t BLANK = std::size(SIZES) - 1;
// KEYS[0] is every surface's starting key and the BLANK surface's only colour; key steps choose
// among all three.
constexpr std::uint16_t KEYS[] = {0x0000, 0xF81F, 0x1234};

enum class Op { KeyedBlit, OpaqueBlit, Fill, SetKey, SetKeyRange, Read, Write };

// part, x and y are set only for blits (part lies within the source) and fills (part lies within
// the target). value is the fill colour, the key, or the pixel written together with its place.
struct Step {
  Op op;
  std::size_t target;
  std::size_t source;
  win32::RECT part;
  int x;
  int y;
  std::uint16_t value;
};

// Example: surface 0 at (0, 0) gives (0 + 0 + 0) % 4 == 0, a key pixel KEYS[0]; at (3, 0) the sum
// is 1, so the colour is 0x0841 + 15 = 0x0850.
std::uint16_t startingPixel(std::size_t surface, int x, int y) {
  // Blobs of colour with key pixels of every key between them.
  if ((x / 3 + y / 2 + static_cast<int>(surface)) % 4 == 0) return KEYS[(x + y) % std::size(KEYS)];
  return static_cast<std::uint16_t>(0x0841 * (surface + 1) + x * 5 + y * 131);
}

class QueuedAgainstImmediate : public DirectDrawFixture {
 protected:
  // Deferred blits and the chosen order are restored so later tests don't inherit the settings of
  // the last play.
  void TearDown() override {
    allowDeferredBlits(true);
    chooseDrawingOrder(DrawingOrder::Chosen);
    DirectDrawFixture::TearDown();
  }

  // A given seed yields the same steps every time, so both plays of a sequence do identical work.
  static std::vector<Step> sequence(std::uint32_t seed) {
    std::mt19937 random(seed);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // A rectangle inside the given surface and no larger than fits; an 80 x 60 source onto the 12
    // x 9 target gets at most 12 x 9, so each blit lands wholly inside its target.
    auto partOf = [&](std::size_t surface, const Size& fits) {
      const Size& size = SIZES[surface];
      const int width = 1 + pick(std::min(size.width, fits.width));
      const int height = 1 + pick(std::min(size.height, fits.height));
      const int left = pick(size.width - width + 1), top = pick(size.height - height + 1);
      return win32::RECT{left, top, left + width, top + height};
    };
    std::vector<Step> steps;
    // Between 20 and 59 steps.
    const int length = 20 + pick(40);
    for (int i = 0; i < length; ++i) {
      Step step{};
      const int roll = pick(100);
      step.target = static_cast<std::size_t>(pick(static_cast<int>(BLANK)));
      step.source = static_cast<std::size_t>(pick(static_cast<int>(std::size(SIZES))));
      // Rolls below 10 are also keyed blits, so every blit of a surface onto itself is keyed.
      if (roll < 10) step.source = step.target;
      // Shares of 100: 55 keyed blit, 13 opaque blit, 8 fill, 8 key, 3 key range, 8 read, 5 write.
      step.op = roll < 55 ? Op::KeyedBlit
                : roll < 68 ? Op::OpaqueBlit
                : roll < 76 ? Op::Fill
                : roll < 84 ? Op::SetKey
                : roll < 87 ? Op::SetKeyRange
                : roll < 95 ? Op::Read
                            : Op::Write;
      if (step.op == Op::KeyedBlit || step.op == Op::OpaqueBlit) {
        const Size& to = SIZES[step.target];
        step.part = partOf(step.source, to);
        step.x = pick(to.width - (step.part.right - step.part.left) + 1);
        step.y = pick(to.height - (step.part.bottom - step.part.top) + 1);
      } else if (step.op == Op::Fill) {
        step.part = partOf(step.target, SIZES[step.target]);
      }
      // Key steps pick one of KEYS; every other step takes a full 16-bit random value.
      step.value = step.op == Op::SetKey || step.op == Op::SetKeyRange ? KEYS[pick(std::size(KEYS))]
                                                                         : static_cast<std::uint16_t>(random());
      steps.push_back(step);
    }
    return steps;
  }

  // What every read saw, then every surface at the end.
  std::vector<std::vector<std::uint16_t>> play(const std::vector<Step>& steps) {
    std::vector<IDirectDrawSurface*> surfaces;
    for (std::size_t s = 0; s < std::size(SIZES); ++s) {
      surfaces.push_back(create(SIZES[s].width, SIZES[s].height));
      fillSurface(surfaces.back(), [s](int x, int y) { return s == BLANK ? KEYS[0] : startingPixel(s, x, y); });
      setSourceKey(surfaces.back(), KEYS[0], KEYS[0]);
    }
    std::vector<std::vector<std::uint16_t>> seen;
    for (const Step& step : steps) {
      IDirectDrawSurface* target = surfaces[step.target];
      win32::RECT part = step.part;
      switch (step.op) {
        case Op::KeyedBlit:
        case Op::OpaqueBlit:
          // Keyed blits pass only the key flag, and opaque ones only the wait flag.
          EXPECT_EQ(target->BltFast(static_cast<DWORD>(step.x), static_cast<DWORD>(step.y), surfaces[step.source],
                                    &part, step.op == Op::KeyedBlit ? DDBLTFAST_SRCCOLORKEY : DDBLTFAST_WAIT),
                    DD_OK);
          break;
        case Op::Fill: {
          DDBLTFX fx;
          fx.dwSize = DDBLTFX_SIZE;
          fx.dwFillColor = step.value;
          EXPECT_EQ(target->Blt(&part, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
          break;
        }
        case Op::SetKey:
          setSourceKey(target, step.value, step.value);
          break;
        case Op::SetKeyRange:
          // For 0xF81F the range reaches past any 16-bit pixel: 0xF81F + 0x0800 = 0x1001F.
          setSourceKey(target, step.value, step.value + 0x0800u);
          break;
        case Op::Read:
          seen.push_back(allPixels(target));
          break;
        case Op::Write: {
          testing_support::LockedPixels pixels(target);
          EXPECT_TRUE(pixels.ok());
          // The place comes from the value itself: 100 on a 40 x 30 surface writes (20, 10).
          if (pixels.ok()) pixels.at(step.value % pixels.width(), step.value % pixels.height()) = step.value;
          break;
        }
      }
    }
    // The final contents follow the reads, in surface order. Each surface is then released, so the
    // next play creates its own.
    for (IDirectDrawSurface* surface : surfaces) {
      seen.push_back(allPixels(surface));
      surface->Release();
    }
    return seen;
  }
};

TEST_F(QueuedAgainstImmediate, EverySequenceLeavesThePixelsOfDrawingEachBlitAtOnce) {
  const DrawingOrder orders[] = {DrawingOrder::FrontToBack, DrawingOrder::BackToFront, DrawingOrder::Chosen};
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(testing::Message() << "sequence " << seed);
    const std::vector<Step> steps = sequence(seed);
    // The immediate play runs first and gives the reference.
    allowDeferredBlits(false);
    const auto atOnce = play(steps);
    allowDeferredBlits(true);
    // The order cycles by seed: 1 back to front, 2 chosen, 3 front to back.
    chooseDrawingOrder(orders[seed % std::size(orders)]);
    const auto queued = play(steps);
    // Both plays make the same number of reads, so the lists are then compared look by look.
    ASSERT_EQ(queued.size(), atOnce.size());
    for (std::size_t look = 0; look < queued.size(); ++look) {
      ASSERT_EQ(queued[look], atOnce[look]) << "look " << look << " of " << queued.size();
    }
  }
}

}  // namespace
