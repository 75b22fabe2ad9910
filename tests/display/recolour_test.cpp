/*
 * Checks the tint and mask-mix recolouring of sprite surfaces under the 565 and 555 pixel layouts,
 * running each test once per layout against a windowed display started in that layout. Expected
 * values come from integer formulas applied to channels widened to 8 bits by channel(), then cut
 * back to the channel's width before comparing. One test sweeps every reachable channel value
 * against floating-point oracles, and another pins down black, white and pure-red cases. The last
 * injects a lock failure and checks that the destination is left alone.
 */
#include "display/recolour.h"

#include "display/sprite_image.h"
#include "display_fixture.h"
#include "platform/gdi/pixel_codec.h"

using namespace display_test;
using namespace ddraw;

namespace {

// Per channel, in red, green, blue order: the field width and its shift within the 16-bit pixel.
struct Layout {
  host::PixelLayout layout;
  int bits[3];
  int shifts[3];
};
const Layout kLayouts[] = {{host::PixelLayout::Rgb565, {5, 6, 5}, {11, 5, 0}},
                           {host::PixelLayout::Rgb555, {5, 5, 5}, {10, 5, 0}}};

// Extracts one channel and shifts it to the 8-bit scale without filling the low bits; 565 green 63
// becomes 63 << 2 = 252.
int channel(const Layout& l, std::uint16_t pixel, int c) {
  return ((pixel >> l.shifts[c]) & ((1 << l.bits[c]) - 1)) << (8 - l.bits[c]);
}

class RecolourTest : public DisplayTest, public ::testing::WithParamInterface<Layout> {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    // Every test needs the display started in the parameter's layout, and a failure stops the test
    // here.
    ASSERT_EQ(start(DISPLAY_WINDOWED, GetParam().layout), 1);
  }
  // Pixels spread over the whole 16-bit range.
  static std::uint16_t spread(int x, int y, int seed) {
    // Different seeds give unrelated surfaces of the same size, so the mask, destination and base
    // pixels don't line up.
    return static_cast<std::uint16_t>((x * 2654435761u + y * 40503u + seed * 977u) >> 7);
  }
};

// Each output channel is colour[c] times the source's green over 255, cut to that channel's width;
// red 201 with green 252 gives 50652 / 255 = 198, stored in 5 bits as 192.
TEST_P(RecolourTest, TintFollowsTheFormulaPixelByPixel) {
  const Layout& l = GetParam();
  SpriteImage source, dest;
  source.createBlank(37, 9);
  dest.createBlank(37, 9);
  fillSurface(source.surface(), [](int x, int y) { return spread(x, y, 1); });
  const int colour[3] = {201, 77, 255};
  tintSurface(source.surface(), dest.surface(), colour[0], colour[1], colour[2]);
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 37; ++x) {
      const int s = channel(l, spread(x, y, 1), 1);
      const std::uint16_t out = pixelAt(dest.surface(), x, y);
      for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(channel(l, out, c), ((colour[c] * s / 255) >> (8 - l.bits[c])) << (8 - l.bits[c]))
            << x << "," << y << " channel " << c;
      }
    }
  }
}

// The expected value per channel is mask m times destination d over 255, plus (255 - m) times k
// times base green s over 255 squared.
TEST_P(RecolourTest, MaskMixFollowsTheFormulaPixelByPixel) {
  const Layout& l = GetParam();
  SpriteImage mask, dest, base;
  for (SpriteImage* image : {&mask, &dest, &base}) image->createBlank(23, 7);
  fillSurface(mask.surface(), [](int x, int y) { return spread(x, y, 2); });
  fillSurface(dest.surface(), [](int x, int y) { return spread(x, y, 3); });
  fillSurface(base.surface(), [](int x, int y) { return spread(x, y, 4); });
  const int k[3] = {13, 250, 128};
  maskMixSurface(mask.surface(), dest.surface(), base.surface(), k[0], k[1], k[2]);
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 23; ++x) {
      const std::uint16_t out = pixelAt(dest.surface(), x, y);
      const int s = channel(l, spread(x, y, 4), 1);
      for (int c = 0; c < 3; ++c) {
        const int m = channel(l, spread(x, y, 2), c);
        const int d = channel(l, spread(x, y, 3), c);
        const int expected = m * d / 255 + (255 - m) * k[c] * s / (255 * 255);
        EXPECT_EQ(channel(l, out, c), (expected >> (8 - l.bits[c])) << (8 - l.bits[c]))
            << x << "," << y << " channel " << c;
      }
    }
  }
}

// Every pixel of a surface, row by row, read under one lock.
std::vector<std::uint16_t> allPixels(IDirectDrawSurface* surface) {
  std::vector<std::uint16_t> out;
  testing_support::LockedPixels pixels(surface);
  if (!pixels.ok()) return out;
  for (int y = 0; y < pixels.height(); ++y) out.insert(out.end(), pixels.row(y), pixels.row(y) + pixels.width());
  return out;
}

// The floating-point evaluation the formulas are defined by; volatile keeps
// each product rounded to its own precision.
int tintOracle(int colour, int s) {
  // colour * s is an exact integer, so only the multiply by the rounded reciprocal can round.
  volatile double product = colour * s * (1.0 / 255.0);
  return static_cast<int>(product);
}
int keepOracle(int m, int d) {
  volatile float product = static_cast<float>(m) * static_cast<float>(d);
  // Rounding to float after each multiply, as a product taken in two steps.
  product = product * (1.0f / 255.0f);
  return static_cast<int>(product);
}
int patternOracle(int m, int k, int s) {
  // Four float steps, each rounded in turn: mask complement times colour, over 255, times
  // strength, over 255.
  volatile float product = static_cast<float>(255 - m) * static_cast<float>(k);
  product = product * (1.0f / 255.0f);
  product = product * static_cast<float>(s);
  product = product * (1.0f / 255.0f);
  return static_cast<int>(product);
}

// Every channel value the layout can hold, against every 8-bit colour.
TEST_P(RecolourTest, FormulasAreExactForEveryReachableInput) {
  const Layout& l = GetParam();
  // The number of green values the layout can hold: 64 for 565, 32 for 555. Red and blue values
  // repeat within the same grey pixels, so they are covered too.
  const int greens = 1 << l.bits[1];
  auto stored = [&l](int value, int c) { return (value >> (8 - l.bits[c])) << (8 - l.bits[c]); };
  // The same raw value in every channel, cut to the channel's width.
  auto grey = [&l](int raw) {
    std::uint16_t pixel = 0;
    for (int c = 0; c < 3; ++c) pixel |= static_cast<std::uint16_t>((raw & ((1 << l.bits[c]) - 1)) << l.shifts[c]);
    return pixel;
  };
  int mismatches = 0;
  std::string first;
  // The inputs are named only for the first mismatch, as building text per
  // pixel would dominate the run.
  auto check = [&](int got, int expected, const char* what, int a, int b, int c) {
    if (got == expected) return;
    if (mismatches++ == 0) {
      first = std::string(what) + " " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) +
              ": " + std::to_string(got) + " != " + std::to_string(expected);
    }
  };

  SpriteImage source, dest;
  // One pixel per green value, so a single tint call covers every green against one colour.
  source.createBlank(greens, 1);
  dest.createBlank(greens, 1);
  fillSurface(source.surface(), [&grey](int x, int) { return grey(x); });
  for (int colour = 0; colour < 256; ++colour) {
    tintSurface(source.surface(), dest.surface(), colour, colour, colour);
    const std::vector<std::uint16_t> out = allPixels(dest.surface());
    ASSERT_EQ(out.size(), static_cast<std::size_t>(greens));
    for (int x = 0; x < greens; ++x) {
      const int s = channel(l, grey(x), 1);
      for (int c = 0; c < 3; ++c) {
        check(channel(l, out[x], c), stored(tintOracle(colour, s), c), "tint colour, s:", colour, s, 0);
      }
    }
  }

  // Mask x destination with no pattern colour: the first term alone.
  SpriteImage mask, base, mixed;
  // The mask varies along x, while the base and destination vary along y, so every pair of mask
  // and destination values meets once.
  for (SpriteImage* image : {&mask, &base, &mixed}) image->createBlank(greens, greens);
  fillSurface(mask.surface(), [&grey](int x, int) { return grey(x); });
  fillSurface(base.surface(), [&grey](int, int y) { return grey(y); });
  fillSurface(mixed.surface(), [&grey](int, int y) { return grey(y); });
  // Pattern colour 0 removes the second term.
  maskMixSurface(mask.surface(), mixed.surface(), base.surface(), 0, 0, 0);
  std::vector<std::uint16_t> out = allPixels(mixed.surface());
  for (int y = 0; y < greens; ++y) {
    for (int x = 0; x < greens; ++x) {
      for (int c = 0; c < 3; ++c) {
        const int m = channel(l, grey(x), c);
        const int d = channel(l, grey(y), c);
        check(channel(l, out[y * greens + x], c), stored(keepOracle(m, d), c), "keep m, d:", m, d, 0);
      }
    }
  }
  // Mask x base over a black destination: the second term alone, per colour.
  for (int k = 0; k < 256; ++k) {
    // Reset to black each round because maskMixSurface writes its result into this surface; a
    // black destination removes the first term.
    fillSurface(mixed.surface(), [](int, int) { return std::uint16_t{0}; });
    maskMixSurface(mask.surface(), mixed.surface(), base.surface(), k, k, k);
    out = allPixels(mixed.surface());
    for (int y = 0; y < greens; ++y) {
      // The pattern strength comes from the base's green at this row.
      const int s = channel(l, grey(y), 1);
      for (int x = 0; x < greens; ++x) {
        for (int c = 0; c < 3; ++c) {
          const int m = channel(l, grey(x), c);
          check(channel(l, out[y * greens + x], c), stored(patternOracle(m, k, s), c), "pattern m, k, s:", m, k, s);
        }
      }
    }
  }
  // Every mismatch is counted, but only the first is described.
  EXPECT_EQ(mismatches, 0) << first;
}

TEST_P(RecolourTest, EdgeCases) {
  const Layout& l = GetParam();
  const std::uint16_t white = win32::packPixel(l.layout, 255, 255, 255);
  SpriteImage source, dest, mask;
  for (SpriteImage* image : {&source, &dest, &mask}) image->createBlank(4, 1);
  // Greens: white, black, white, white.
  fillSurface(source.surface(), [white](int x, int) { return x == 1 ? std::uint16_t{0} : white; });
  tintSurface(source.surface(), dest.surface(), 255, 255, 255);
  // A full tint keeps green at its widened maximum: 63 << 2 = 252 for 565, 31 << 3 = 248 for 555.
  EXPECT_EQ(channel(l, pixelAt(dest.surface(), 0, 0), 1), l.bits[1] == 6 ? 252 : 248);
  EXPECT_EQ(pixelAt(dest.surface(), 1, 0), 0) << "green 0 tints to black";
  if (l.layout == host::PixelLayout::Rgb565) {
    // In 565 every field is at its maximum, so the pixel is 0xFFFF.
    EXPECT_EQ(pixelAt(dest.surface(), 0, 0), (31 << 11) | (63 << 5) | 31);
  }

  tintSurface(source.surface(), dest.surface(), 0, 0, 0);
  EXPECT_EQ(pixelAt(dest.surface(), 0, 0), 0) << "colour (0, 0, 0) gives black";

  // Mask: black, black over a black base, pure red, white.
  tintSurface(source.surface(), dest.surface(), 200, 100, 50);
  const std::uint16_t tinted = pixelAt(dest.surface(), 3, 0);
  const std::uint16_t red = win32::packPixel(l.layout, 255, 0, 0);
  fillSurface(mask.surface(), [red, white](int x, int) {
    return x == 0 || x == 1 ? std::uint16_t{0} : (x == 2 ? red : white);
  });
  // The base is the tint source, so its greens are white, black, white, white. Pattern colour 255
  // makes the second term (255 - m) * s / 255.
  maskMixSurface(mask.surface(), dest.surface(), source.surface(), 255, 255, 255);
  const int s = channel(l, white, 1);
  // Mask 0 drops the destination term; red keeps 255 * s / 255, cut to 5 bits, so 252 under 565
  // becomes 248.
  EXPECT_EQ(channel(l, pixelAt(dest.surface(), 0, 0), 0), (255 * s / 255) >> 3 << 3) << "black mask: pattern";
  // Mask 0 with base green 0 zeroes both terms.
  EXPECT_EQ(pixelAt(dest.surface(), 1, 0), 0) << "black mask over black base";
  const int m = channel(l, red, 0);
  EXPECT_EQ(channel(l, pixelAt(dest.surface(), 2, 0), 0),
            (m * channel(l, tinted, 0) / 255 + (255 - m) * 255 * s / (255 * 255)) >> 3 << 3)
      << "red mask keeps most of the body's red";
  // The red mask's green is 0, so green takes the whole pattern term and none of the destination.
  EXPECT_GE(channel(l, pixelAt(dest.surface(), 2, 0), 1), channel(l, tinted, 1)) << "green takes the pattern";
}

TEST_P(RecolourTest, UnlockableSurfaceLeavesTheImageUnchanged) {
  SpriteImage source, dest;
  source.createBlank(4, 4);
  dest.createBlank(4, 4);
  fillSurface(source.surface(), [](int, int) { return std::uint16_t{0xFFFF}; });
  fillSurface(dest.surface(), [](int, int) { return std::uint16_t{0x1234}; });
  // Only the next lock fails, so tintSurface cannot lock one of its surfaces and must leave the
  // destination as it was.
  faults::failNext(faults::Operation::Lock, DDERR_SURFACEBUSY);
  tintSurface(source.surface(), dest.surface(), 255, 255, 255);
  EXPECT_EQ(pixelAt(dest.surface(), 2, 2), 0x1234);
  // Same surface twice: the second lock is refused, nothing changes.
  tintSurface(dest.surface(), dest.surface(), 0, 0, 0);
  EXPECT_EQ(pixelAt(dest.surface(), 2, 2), 0x1234);
  // Everything is unlocked afterwards.
  tintSurface(source.surface(), dest.surface(), 255, 255, 255);
  EXPECT_NE(pixelAt(dest.surface(), 2, 2), 0x1234);
}

// Test names come from the green width: 6 bits for 565, 5 for 555.
INSTANTIATE_TEST_SUITE_P(Layouts, RecolourTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return info.param.bits[1] == 6 ? "Rgb565" : "Rgb555"; });

}  // namespace
