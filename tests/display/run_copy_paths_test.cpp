// Each way of copying packed runs that this processor can run, against a
// pixel-by-pixel reference: blits take only one of them, so each is run here
// directly. Sources mix runs and key gaps of every length; parts are cut at
// every edge.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/ddraw/opaque_runs.h"
#include "platform/ddraw/run_copy.h"

using namespace ddraw;

namespace {

using CopyRuns = void (*)(std::uint16_t*, std::ptrdiff_t, const OpaqueRuns&, int, int, int, int, int, int);

struct Path {
  const char* name;
  CopyRuns copy;
  bool (*runsHere)();
};

// The Plain path is always run; the Wide path runs only where wideRunCopyRuns answers true, and is
// otherwise skipped at the top of the test.
const Path PATHS[] = {
    {"Plain", &copyOpaqueRunsPlain, [] { return true; }},
    {"Wide", &copyOpaqueRunsWide, &wideRunCopyRuns},
};

class RunCopyPathTest : public ::testing::TestWithParam<Path> {};

// The output starts filled with this value, border included, so a pixel written outside the part
// or a key pixel copied through shows up as a mismatch.
constexpr std::uint16_t UNDER = 0x2222;

TEST_P(RunCopyPathTest, MatchesThePixelByPixelResult) {
  if (!GetParam().runsHere()) GTEST_SKIP() << "this processor lacks the " << GetParam().name << " copy";
  // A fixed seed draws the same sources and parts on each run, so any failure repeats exactly.
  std::mt19937 random(77);
  const int widths[] = {1, 7, 33, 64, 100, 131};
  const std::uint16_t keys[] = {0x0000, 0xFFFF, 0x8000};
  for (int width : widths) {
    for (std::uint16_t key : keys) {
      SCOPED_TRACE(testing::Message() << "width " << width << ", key " << key);
      const int height = 9;
      std::vector<std::uint16_t> source(static_cast<std::size_t>(width) * height, key);
      for (int y = 0; y < height; ++y) {
        bool opaque = (random() & 1) != 0;
        for (int x = 0; x < width;) {
          // Even rows use runs and gaps 1 to 12 pixels long and odd rows 1 to 40, so short and
          // long stretches both occur; the last stretch of a row is cut at the row's end.
          const int length = 1 + static_cast<int>(random() % (y % 2 == 0 ? 12 : 40));
          for (int i = 0; i < length && x < width; ++i, ++x) {
            // The opaque pixel is key ^ (1 + i), and 1 + i is never zero, so it always differs
            // from the key; with key 0xFFFF and i = 0 it is 0xFFFE.
            if (opaque) source[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint16_t>(key ^ (1 + i));
          }
          opaque = !opaque;
        }
      }
      OpaqueRuns runs;
      runs.build(source.data(), width, height, width, key);
      ASSERT_TRUE(runs.packed());
      for (int round = 0; round < 20; ++round) {
        const bool whole = round == 0;
        // Round 0 copies the whole source; the other rounds pick left in [0, width) and right in
        // (left, width], so the part is never empty. For width 7 and left 5, right is 6 plus 0 or
        // 1.
        const int left = whole ? 0 : static_cast<int>(random() % static_cast<unsigned>(width));
        const int right = whole ? width : left + 1 + static_cast<int>(random() % static_cast<unsigned>(width - left));
        const int top = whole ? 0 : static_cast<int>(random() % height);
        const int rows = whole ? height : 1 + static_cast<int>(random() % static_cast<unsigned>(height - top));
        // The output has one column of UNDER on the left and two on the right, and one row above
        // and below; the copy starts one row and one column in.
        const int outWidth = right - left + 3;
        std::vector<std::uint16_t> out(static_cast<std::size_t>(outWidth) * (rows + 2), UNDER);
        GetParam().copy(out.data() + outWidth + 1, outWidth, runs, width, height, top, rows, left, right);
        for (int y = 0; y < rows + 2; ++y) {
          for (int x = 0; x < outWidth; ++x) {
            // Each output pixel is mapped back to a source pixel; only pixels inside the part that
            // are not the key are expected to change from UNDER.
            const int sx = left + x - 1, sy = top + y - 1;
            std::uint16_t want = UNDER;
            if (sx >= left && sx < right && sy >= top && sy < top + rows) {
              const std::uint16_t pixel = source[static_cast<std::size_t>(sy) * width + sx];
              if (pixel != key) want = pixel;
            }
            ASSERT_EQ(out[static_cast<std::size_t>(y) * outWidth + x], want)
                << "part " << left << "," << top << " to " << right << "," << top + rows << ", out " << x << ","
                << y;
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Copies, RunCopyPathTest, ::testing::ValuesIn(PATHS),
                         [](const ::testing::TestParamInfo<Path>& info) { return std::string(info.param.name); });

}  // namespace
