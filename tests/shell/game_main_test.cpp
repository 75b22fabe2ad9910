#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/game.h"
#include "display/display.h"
#include "platform/win32/windows.h"
#include "shell/program.h"
#include "shell/shell_state.h"
#include "sound/sound_sample.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/shell_reset.h"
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
    int code = runGameMainAgain(commandLine, win32::SW_SHOW);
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

TEST_F(GameMain, AWindowTheDesktopCannotMakeEndsTheProgramBeforeAnyTick) {
  for (const char* commandLine : {"", "-F"}) {
    TimedHost fake;
    fake.windowPossible = false;
    fake.at(100, TimedHost::closeEvent());
    EXPECT_EQ(run(commandLine, fake), 0) << commandLine;
    EXPECT_EQ(tickCount, 0u) << commandLine;
    EXPECT_EQ(modeStack.count(), 0) << commandLine;
    EXPECT_EQ(mainWindow, nullptr) << commandLine;
    EXPECT_FALSE(win32::IsWindow(win32::currentWindow())) << commandLine;
    // No set-up message: the desktop's own reason was already told.
    EXPECT_TRUE(fake.messageBoxes.empty()) << commandLine;
    EXPECT_FALSE(fs::exists(scratch / "game.dat")) << commandLine;
  }
}

TEST_F(GameMain, ASecondCopyInTheSameFolderSaysSoAndEndsWithoutTouchingTheSavedGame) {
  const std::string saved = "1\n145.000000 284\na3 7 ff 0 12 80 4 c 13 2 0 5 9 1 e 11 3 8 6 a b 64 \n0\n";
  std::ofstream(scratch / "game.dat") << saved;
  // The first copy, as another process would hold it.
  int first = open(scratch.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(first, 0);
  ASSERT_EQ(flock(first, LOCK_EX | LOCK_NB), 0);
  TimedHost second;
  second.at(100, TimedHost::closeEvent());
  EXPECT_EQ(run("-F", second), 1);
  EXPECT_EQ(tickCount, 0u);
  EXPECT_FALSE(second.windowOpen);
  ASSERT_EQ(second.messageBoxes.size(), 1u);
  EXPECT_EQ(second.messageBoxes[0].text, "The game is already running in this folder.");
  std::ifstream in(scratch / "game.dat");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), saved);
  close(first);

  // Once the first copy is gone the folder is free, and free again after a run.
  TimedHost later;
  later.at(100, TimedHost::closeEvent());
  EXPECT_EQ(run("-F", later), 0);
  EXPECT_TRUE(later.messageBoxes.empty());
  int after = open(scratch.path().c_str(), O_RDONLY | O_DIRECTORY);
  EXPECT_EQ(flock(after, LOCK_EX | LOCK_NB), 0);
  close(after);
}

}  // namespace
