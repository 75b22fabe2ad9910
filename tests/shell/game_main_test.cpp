#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/game.h"
#include "display/display.h"
#include "platform/win32/windows.h"
#include "shell/program.h"
#include "shell/shell_state.h"
#include "sound/sound_sample.h"
#include "tests/support/scratch_folder.h"
#include "timed_host.h"

namespace {

namespace fs = std::filesystem;
using shell_test::TimedHost;

// Runs the whole program in a scratch directory that sees the repository's
// dat folder, so the population file it writes stays out of the tree.
class GameMain : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directory_symlink(fs::path(WZ_SOURCE_DIR) / "dat", scratch / "dat"); }
  void TearDown() override { releaseDisplay(); }

  int run(const char* commandLine, TimedHost& fake) {
    host::setCurrent(&fake);
    int code = gameMain(nullptr, commandLine, win32::SW_SHOW);
    host::setCurrent(nullptr);
    return code;
  }

  testing_support::ScratchWorkingFolder scratch{"shell"};
};

TEST_F(GameMain, RunsUntilEscapeAndTakesEverythingDown) {
  TimedHost fake;
  fake.at(200, TimedHost::key(win32::VK_ESCAPE));
  EXPECT_EQ(run("-F", fake), 0);
  EXPECT_FALSE(fake.fullscreen);
  EXPECT_FALSE(fake.windowOpen);
  EXPECT_EQ(tickCount, 5u);
  EXPECT_EQ(modeStack.count(), 0);
  EXPECT_EQ(currentMode, nullptr);
  EXPECT_EQ(mouseCursor, nullptr);
  EXPECT_EQ(tickingMode, nullptr);
  EXPECT_TRUE(fs::exists(scratch / "game.dat"));
}

TEST_F(GameMain, RunsAgainInTheSameProcessFromAFreshState) {
  for (const char* commandLine : {"", "/f"}) {
    TimedHost fake;
    fake.at(100, TimedHost::key('M'));
    fake.at(120, TimedHost::closeEvent());
    EXPECT_EQ(run(commandLine, fake), 0) << commandLine;
    EXPECT_EQ(fake.fullscreen, commandLine[0] == '\0') << commandLine;
    EXPECT_EQ(tickCount, 3u);
    EXPECT_EQ(masterVolume, 0);
    EXPECT_EQ(savedVolume, 100);
  }
}

TEST_F(GameMain, ClosingWhileTheHelpPictureIsShownStillSavesAndTakesEveryModeDown) {
  TimedHost fake;
  fake.at(100, TimedHost::key(win32::VK_F1));
  fake.at(300, TimedHost::closeEvent());
  EXPECT_EQ(run("", fake), 0);
  // Ticks at 34 and 68; none while the picture covers the play field.
  EXPECT_EQ(tickCount, 2u);
  EXPECT_EQ(modeStack.count(), 0);
  EXPECT_EQ(tickingMode, nullptr);
  EXPECT_TRUE(fs::exists(scratch / "game.dat"));
}

}  // namespace
