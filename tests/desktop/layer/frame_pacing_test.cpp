// A changed picture is shown at most once per refresh, and never late.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/host/desktop/frame_pacing.h"

namespace {

using host::desktop::FramePacing;

TEST(FramePacing, ShowsAChangeOncePerRefresh) {
  FramePacing pacing;
  // At 50 Hz the interval is 1000 / 50 = 20 ms.
  pacing.setRefreshRate(50);  // 20 ms
  EXPECT_FALSE(pacing.due(1000)) << "nothing changed";
  // Nothing has been shown yet, so the first change is due at once.
  pacing.changed();
  EXPECT_TRUE(pacing.due(1000)) << "the first change is shown at once";
  pacing.shown(1000);
  pacing.changed();
  // Shown at 1000, so the next change is due at 1000 + 20 = 1020.
  EXPECT_FALSE(pacing.due(1019));
  EXPECT_TRUE(pacing.due(1020));
  pacing.shown(1020);
  EXPECT_FALSE(pacing.due(5000)) << "shown: nothing left to show";
}

TEST(FramePacing, WaitsEndWhenAPictureIsDue) {
  FramePacing pacing;
  pacing.setRefreshRate(100);  // 10 ms
  pacing.shown(200);
  // Without a pending change the caller's wait passes through. With one, the wait ends at 200 + 10
  // = 210, 7 ms after 203. A shorter wait of 3 is kept, and a due time already past gives 0.
  EXPECT_EQ(pacing.limitWait(250, 203), 250u) << "nothing changed: the wait is the caller's";
  pacing.changed();
  EXPECT_EQ(pacing.limitWait(250, 203), 7u);
  EXPECT_EQ(pacing.limitWait(3, 203), 3u);
  EXPECT_EQ(pacing.limitWait(250, 260), 0u);
}

TEST(FramePacing, RightAcrossTheClockWrapAndUnknownRates) {
  FramePacing pacing;
  for (int unknown : {0, 1, -60}) {
    // Rates 0, 1 and -60 fall back to 16 ms, the same as 60 Hz: 1000 / 60 rounds down to 16, and
    // 1000 / 144 rounds down to 6.
    pacing.setRefreshRate(unknown);
    EXPECT_EQ(pacing.intervalMs(), 16u) << unknown;
  }
  pacing.setRefreshRate(60);
  EXPECT_EQ(pacing.intervalMs(), 16u);
  pacing.setRefreshRate(144);
  EXPECT_EQ(pacing.intervalMs(), 6u);
  const std::uint32_t beforeWrap = 0xFFFFFFFAu;
  // Shown at 0xFFFFFFFA with a 6 ms interval, the due time wraps to 0. Differences are taken in
  // unsigned arithmetic, so +5 is not due and +2 waits 4.
  pacing.shown(beforeWrap);
  pacing.changed();
  EXPECT_FALSE(pacing.due(beforeWrap + 5));  // wraps to 0xFFFFFFFF
  EXPECT_TRUE(pacing.due(beforeWrap + 6));   // wraps to 0
  EXPECT_EQ(pacing.limitWait(100, beforeWrap + 2), 4u);
}

}  // namespace
