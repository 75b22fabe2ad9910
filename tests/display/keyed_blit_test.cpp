// Keyed blits against a plain pixel-by-pixel reference: sources whose rows
// mix opaque runs and key gaps of every length, key colours at the edges of
// the pixel range, parts of the source cut at each edge, and blits within one
// surface.
#include <random>

#include "display_fixture.h"

using namespace display_test;
using namespace ddraw;

namespace {

constexpr int kSourceW = 100;
constexpr int kSourceH = 12;
constexpr int kTargetW = 128;
constexpr int kTargetH = 20;
constexpr std::uint16_t kUnder = 0x2222;

struct Key {
  DWORD low;
  DWORD high;
};

bool shows(std::uint16_t pixel, Key key) { return pixel < key.low || pixel > key.high; }

// Rows of opaque runs and key gaps, each 1 to 40 pixels long: every length
// of copy and every gap either side of the one where runs merge. Some rows
// are all key, some have no key at all.
std::vector<std::uint16_t> mixedRows(std::uint32_t seed, std::uint16_t keyColour) {
  std::mt19937 random(seed);
  std::vector<std::uint16_t> pixels(static_cast<std::size_t>(kSourceW) * kSourceH);
  for (int y = 0; y < kSourceH; ++y) {
    std::uint16_t* row = &pixels[static_cast<std::size_t>(y) * kSourceW];
    if (y == 3) {
      std::fill_n(row, kSourceW, keyColour);
      continue;
    }
    bool opaque = (random() & 1) != 0;
    for (int x = 0; x < kSourceW;) {
      const int length = y == 7 ? kSourceW : 1 + static_cast<int>(random() % (y % 2 == 0 ? 12 : 40));
      for (int i = 0; i < length && x < kSourceW; ++i, ++x) {
        // Opaque pixels next to the key colour, the top bit set or clear.
        const std::uint16_t colour = static_cast<std::uint16_t>(keyColour ^ (1u + (random() % 3) * 0x7FFFu));
        row[x] = opaque || y == 7 ? colour : keyColour;
      }
      opaque = !opaque;
    }
  }
  return pixels;
}

class KeyedBlitTest : public DirectDrawFixture {
 protected:
  void SetUp() override {
    DirectDrawFixture::SetUp();
    if (HasFatalFailure()) return;
    source_ = create(kSourceW, kSourceH);
    target_ = create(kTargetW, kTargetH);
  }
  void TearDown() override {
    source_->Release();
    target_->Release();
    DirectDrawFixture::TearDown();
  }
  void setSource(const std::vector<std::uint16_t>& pixels, Key key) {
    fillSurface(source_, [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * kSourceW + x]; });
    DDCOLORKEY colourKey;
    colourKey.dwColorSpaceLowValue = key.low;
    colourKey.dwColorSpaceHighValue = key.high;
    ASSERT_EQ(source_->SetColorKey(DDCKEY_SRCBLT, &colourKey), DD_OK);
  }
  // Blits `part` of the source (the source's pixels given) to (x, y) of a
  // target filled with kUnder, and compares every target pixel.
  void expectBlit(const std::vector<std::uint16_t>& pixels, Key key, win32::RECT part, int x, int y) {
    fillSurface(target_, [](int, int) { return kUnder; });
    win32::RECT rect = part;
    ASSERT_EQ(target_->BltFast(static_cast<DWORD>(x), static_cast<DWORD>(y), source_, &rect,
                               DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT),
              DD_OK);
    for (int ty = 0; ty < kTargetH; ++ty) {
      for (int tx = 0; tx < kTargetW; ++tx) {
        const int sx = tx - x + part.left;
        const int sy = ty - y + part.top;
        std::uint16_t want = kUnder;
        if (sx >= part.left && sx < part.right && sy >= part.top && sy < part.bottom) {
          const std::uint16_t pixel = pixels[static_cast<std::size_t>(sy) * kSourceW + sx];
          if (shows(pixel, key)) want = pixel;
        }
        ASSERT_EQ(pixelAt(target_, tx, ty), want) << "target " << tx << "," << ty;
      }
    }
  }

  IDirectDrawSurface* source_ = nullptr;
  IDirectDrawSurface* target_ = nullptr;
};

TEST_F(KeyedBlitTest, MatchesThePixelByPixelResult) {
  struct KeyCase {
    const char* name;
    Key key;
  };
  const KeyCase keys[] = {
      {"black", {0, 0}},
      {"white", {0xFFFF, 0xFFFF}},
      {"top bit alone", {0x8000, 0x8000}},
      {"all but the top bit", {0x7FFF, 0x7FFF}},
      {"a range", {0x1000, 0x9000}},
      {"high below low, taken as one colour", {0x4321, 0x0001}},
  };
  struct PartCase {
    const char* name;
    win32::RECT part;
    int x;
    int y;
  };
  const PartCase parts[] = {
      {"whole, at the origin", {0, 0, kSourceW, kSourceH}, 0, 0},
      {"whole, at the far corner", {0, 0, kSourceW, kSourceH}, kTargetW - kSourceW, kTargetH - kSourceH},
      {"left edge cut", {13, 0, kSourceW, kSourceH}, 5, 2},
      {"right edge cut", {0, 0, 61, kSourceH}, 5, 2},
      {"top edge cut", {0, 5, kSourceW, kSourceH}, 5, 2},
      {"bottom edge cut", {0, 0, kSourceW, 4}, 5, 2},
      {"every edge cut", {7, 2, 93, 11}, 1, 1},
      {"one pixel", {50, 6, 51, 7}, 0, 0},
      {"one column", {31, 0, 32, kSourceH}, 127, 0},
      {"one row", {0, 7, kSourceW, 8}, 3, 19},
      {"the all-key row alone", {0, 3, kSourceW, 4}, 0, 0},
  };
  for (const KeyCase& k : keys) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
      const auto pixels = mixedRows(seed, static_cast<std::uint16_t>(k.key.low));
      setSource(pixels, k.key);
      const Key effective{k.key.low, std::max(k.key.low, k.key.high)};
      for (const PartCase& p : parts) {
        SCOPED_TRACE(std::string(k.name) + ", seed " + std::to_string(seed) + ", " + p.name);
        expectBlit(pixels, effective, p.part, p.x, p.y);
      }
    }
  }
}

// Pixels written between two blits show in the second, including pixels
// that join two runs, split one, or make a whole row clear.
TEST_F(KeyedBlitTest, FollowsPixelsWrittenBetweenBlits) {
  const Key key{0, 0};
  auto pixels = mixedRows(7, 0);
  setSource(pixels, key);
  const win32::RECT whole{0, 0, kSourceW, kSourceH};
  expectBlit(pixels, key, whole, 4, 4);
  struct Edit {
    const char* name;
    std::function<void(std::vector<std::uint16_t>&)> apply;
  };
  const Edit edits[] = {
      {"gaps filled", [](auto& p) { std::replace(p.begin(), p.begin() + kSourceW * 2, std::uint16_t{0}, std::uint16_t{0x0F0F}); }},
      {"runs cut", [](auto& p) { for (std::size_t i = 5; i < p.size(); i += 9) p[i] = 0; }},
      {"row cleared", [](auto& p) { std::fill_n(p.begin() + kSourceW * 8, kSourceW, std::uint16_t{0}); }},
      {"first and last pixels", [](auto& p) { p.front() = 0x1234; p.back() = 0x4321; }},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    edit.apply(pixels);
    fillSurface(source_, [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * kSourceW + x]; });
    expectBlit(pixels, key, whole, 4, 4);
    expectBlit(pixels, key, win32::RECT{9, 1, 70, 10}, 0, 0);
  }
}

// Within one surface, overlapping places read the source as it was before
// the blit began.
TEST_F(KeyedBlitTest, BlitWithinOneSurfaceReadsTheOldPixels) {
  const auto pixels = mixedRows(11, 0);
  setSource(pixels, Key{0, 0});
  struct Move {
    win32::RECT part;
    int x;
    int y;
  };
  const Move moves[] = {{{0, 0, 60, 8}, 3, 2}, {{10, 3, 100, 12}, 0, 0}, {{0, 0, 99, 12}, 1, 0}};
  for (const Move& move : moves) {
    setSource(pixels, Key{0, 0});
    std::vector<std::uint16_t> want = pixels;
    for (int y = move.part.top; y < move.part.bottom; ++y) {
      for (int x = move.part.left; x < move.part.right; ++x) {
        const std::uint16_t pixel = pixels[static_cast<std::size_t>(y) * kSourceW + x];
        const int tx = x - move.part.left + move.x;
        const int ty = y - move.part.top + move.y;
        if (pixel != 0) want[static_cast<std::size_t>(ty) * kSourceW + tx] = pixel;
      }
    }
    win32::RECT rect = move.part;
    ASSERT_EQ(source_->BltFast(static_cast<DWORD>(move.x), static_cast<DWORD>(move.y), source_, &rect,
                               DDBLTFAST_SRCCOLORKEY),
              DD_OK);
    for (int y = 0; y < kSourceH; ++y) {
      for (int x = 0; x < kSourceW; ++x) {
        ASSERT_EQ(pixelAt(source_, x, y), want[static_cast<std::size_t>(y) * kSourceW + x])
            << x << "," << y << " after moving to " << move.x << "," << move.y;
      }
    }
  }
}

}  // namespace
