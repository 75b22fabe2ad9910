/*
 * Tests runFrameLoop's timing on the fake host's clock. Ticks fall due 34 ms after the previous
 * tick, and the loop waits in between with bounded timeouts rather than spinning. A late tick is
 * followed at once without making up missed ones, and the 32-bit clock may wrap. Messages are
 * handled between ticks, and with no active ticking mode the loop waits with INFINITE. Each test
 * ends the loop by closing the window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "shell_fixture.h"

namespace {

using shell_test::ShellFixture;
using shell_test::TestMode;
using shell_test::TimedHost;
using Times = std::vector<win32::DWORD>;

class FrameLoop : public ShellFixture {
 protected:
  // Starts a ticking mode with the clock at `start`; it closes the window
  // from its tick once it has ticked `ticks` times.
  TestMode* tickingUntil(std::uint32_t start, std::size_t ticks) {
    // The clock and lastTickTime both start at start, so the first tick is due at start + 34.
    fake.clock = start;
    lastTickTime = start;
    TestMode* mode = startWith("ARCADE", true);
    mode->onTick = [this, mode, ticks] {
      // Destroying the window from inside the tick is what makes runFrameLoop return.
      if (mode->tickTimes.size() == ticks) win32::DestroyWindow(window);
    };
    return mode;
  }

  bool everyWaitBounded() const {
    // A bounded wait lies in 1..34 ms: never zero, which would poll, and never longer than one
    // tick period.
    return std::all_of(fake.waitTimeouts.begin(), fake.waitTimeouts.end(),
                       [](std::uint32_t t) { return t >= 1 && t <= 34; });
  }
};

TEST_F(FrameLoop, TicksAre34MillisecondsApartAndTheLoopWaitsBetweenThem) {
  TestMode* mode = tickingUntil(1000, 4);
  EXPECT_EQ(runFrameLoop(), 0);
  EXPECT_EQ(mode->tickTimes, (Times{1034, 1068, 1102, 1136}));
  EXPECT_EQ(tickCount, 4u);
  // One wait for each tick, each until the tick is due: no spinning.
  EXPECT_EQ(fake.waits, 4);
  EXPECT_TRUE(everyWaitBounded());
}

TEST_F(FrameLoop, AWrappingCounterKeepsTicking) {
  TestMode* mode = tickingUntil(0xFFFFFFF0u, 3);
  runFrameLoop();
  // Starting 16 before the wrap, the first tick is due at 0xFFFFFFF0 + 34, which wraps to 0x12;
  // later ticks follow 34 apart.
  EXPECT_EQ(mode->tickTimes, (Times{0x12, 0x34, 0x56}));
}

TEST_F(FrameLoop, ALongTickIsFollowedAtOnceAndMissedTicksAreNotMadeUp) {
  TestMode* mode = tickingUntil(0, 3);
  mode->onTick = [this, mode] {
    fake.clock += 100;
    if (mode->tickTimes.size() == 3) win32::DestroyWindow(window);
  };
  runFrameLoop();
  // Each tick moves the clock on 100 ms. The tick due at 68 runs at 134, and the next is due at
  // 168 but runs at 234, so only the first tick needed a wait.
  EXPECT_EQ(mode->tickTimes, (Times{34, 134, 234}));
  EXPECT_EQ(fake.waits, 1);
}

TEST_F(FrameLoop, NoTickRunsInsideAMessageOrBeforeItIsDue) {
  TestMode* mode = tickingUntil(0, 2);
  std::vector<std::uint32_t> ticksWhenKeysArrived;
  mode->onMessage = [&](win32::UINT message, win32::WPARAM) {
    if (message == win32::WM_KEYDOWN) ticksWhenKeysArrived.push_back(tickCount);
  };
  fake.at(20, TimedHost::key('A'));
  fake.at(33, TimedHost::key('B'));
  fake.at(50, TimedHost::key('C'));
  runFrameLoop();
  // Keys at 20 and 33 come before the first tick at 34 and the key at 50 after it.
  EXPECT_EQ(ticksWhenKeysArrived, (std::vector<std::uint32_t>{0, 0, 1}));
  EXPECT_EQ(mode->tickTimes, (Times{34, 68}));
}

TEST_F(FrameLoop, NoTicksWhileInactiveButMessagesAreHandled) {
  TestMode* mode = tickingUntil(0, 2);
  fake.at(10, TimedHost::activation(false));
  fake.at(500, TimedHost::key('A'));
  fake.at(1000, TimedHost::activation(true));
  runFrameLoop();
  EXPECT_EQ(mode->keysSeen, (std::vector<int>{'A'}));
  // Deactivated at 10, before the tick due at 34, the mode ticks only once reactivated at 1000.
  EXPECT_EQ(mode->tickTimes, (Times{1000, 1034}));
  // While nothing can tick the loop sleeps until the next message.
  EXPECT_EQ(std::count(fake.waitTimeouts.begin(), fake.waitTimeouts.end(), win32::INFINITE), 2);
}

TEST_F(FrameLoop, NoTicksWithoutATickingModeAndTheLoopSleeps) {
  TestMode* mode = startWith("HELP", false);
  fake.at(100, TimedHost::key('A'));
  fake.at(5000, TimedHost::closeEvent());
  EXPECT_EQ(runFrameLoop(), 0);
  EXPECT_TRUE(mode->tickTimes.empty());
  EXPECT_EQ(tickCount, 0u);
  EXPECT_EQ(mode->keysSeen, (std::vector<int>{'A'}));
  // One wait until the key at 100, one until the close at 5000.
  EXPECT_EQ(fake.waitTimeouts, (std::vector<std::uint32_t>{win32::INFINITE, win32::INFINITE}));
}

TEST_F(FrameLoop, ClosingTheWindowEndsTheLoop) {
  startWith("ARCADE", true);
  fake.at(40, TimedHost::closeEvent());
  EXPECT_EQ(runFrameLoop(), 0);
  EXPECT_FALSE(win32::IsWindow(window));
  // The close at 40 follows the tick at 34, so exactly one tick ran.
  EXPECT_EQ(tickCount, 1u);
}

}  // namespace
