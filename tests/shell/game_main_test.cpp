#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

  int runWithEggs(const std::vector<std::string>& eggs, TimedHost& fake) {
    host::setCurrent(&fake);
    resetShellState();
    releaseDisplay();
    int code = gameMain(nullptr, "", win32::SW_SHOW, eggs);
    host::setCurrent(nullptr);
    return code;
  }

  // Holds the folder as another process would; -1 when it could not.
  int holdFolder() {
    int held = open(scratch.path().c_str(), O_RDONLY | O_DIRECTORY);
    if (held >= 0 && flock(held, LOCK_EX | LOCK_NB) != 0) {
      close(held);
      return -1;
    }
    return held;
  }

  testing_support::ScratchWorkingFolder scratch{"shell"};
};

// Records what the game hands over and whether it receives; onHandOver runs
// as the hand-over does (another copy ending meanwhile, say).
class HandOverHost : public TimedHost {
 public:
  bool handFilesOver(const std::vector<std::string>& files, std::vector<std::string>& refused) override {
    handedOver.push_back(files);
    if (onHandOver) onHandOver();
    refused = refuse;
    return refuse.size() < files.size();
  }
  void receiveHandedFiles() override { ++receives; }
  std::vector<std::vector<std::string>> handedOver;
  std::vector<std::string> refuse;
  std::function<void()> onHandOver;
  int receives = 0;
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

TEST_F(GameMain, ASecondCopyWithEggsHandsThemToTheOneThatPlaysAndEnds) {
  const int first = holdFolder();
  ASSERT_GE(first, 0);
  const std::vector<std::string> eggs = {"/eggs/a.egg", "/eggs/b.egg"};
  HandOverHost second;
  EXPECT_EQ(runWithEggs(eggs, second), 0);
  EXPECT_EQ(second.handedOver, std::vector<std::vector<std::string>>{eggs});
  EXPECT_TRUE(second.messageBoxes.empty());
  EXPECT_FALSE(second.windowOpen);
  EXPECT_EQ(second.receives, 0);
  EXPECT_EQ(tickCount, 0u);

  // The eggs that could not go are named in one box; the rest went.
  HandOverHost partly;
  partly.refuse = {"/eggs/b.egg"};
  EXPECT_EQ(runWithEggs(eggs, partly), 0);
  ASSERT_EQ(partly.messageBoxes.size(), 1u);
  EXPECT_NE(partly.messageBoxes[0].text.find("\n/eggs/b.egg"), std::string::npos) << partly.messageBoxes[0].text;
  EXPECT_EQ(partly.messageBoxes[0].text.find("a.egg"), std::string::npos) << partly.messageBoxes[0].text;

  // None could go: the copy fails, naming them all.
  HandOverHost none;
  none.refuse = eggs;
  EXPECT_EQ(runWithEggs(eggs, none), 1);
  ASSERT_EQ(none.messageBoxes.size(), 1u);
  EXPECT_FALSE(none.windowOpen);
  close(first);
}

TEST_F(GameMain, ACopyWhoseHandOverRacedWithTheEndOfTheOtherPlaysAndTakesItsEggsFromTheInbox) {
  int first = holdFolder();
  ASSERT_GE(first, 0);
  HandOverHost second;
  // The copy that played ends just after the request is left for it.
  second.onHandOver = [&first] {
    close(first);
    first = -1;
  };
  second.at(100, TimedHost::closeEvent());
  EXPECT_EQ(runWithEggs({"/eggs/a.egg"}, second), 0);
  EXPECT_EQ(second.handedOver.size(), 1u);
  EXPECT_GT(tickCount, 0u) << "the copy played";
  EXPECT_EQ(second.receives, 1) << "it took the request it had left";
  // The egg is not also hatched from the command line: it would hatch twice,
  // and /eggs/a.egg does not exist, which would have been told in a box.
  EXPECT_TRUE(second.messageBoxes.empty());
  EXPECT_TRUE(fs::exists(scratch / "game.dat"));
}

}  // namespace
