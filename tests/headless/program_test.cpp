// wuzzles-headless as a program: exit statuses of whole runs.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/scratch_folder.h"

namespace {

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory_symlink(std::filesystem::path(WZ_SOURCE_DIR) / "dat", dir / "dat");
  }

  // Runs the program in the test's folder; returns its exit status.
  int run(const std::string& script, const std::string& options = "--no-sound") {
    std::ofstream(dir / "script.txt") << script;
    std::string command = "cd '" + dir.string() + "' && timeout 120 '" WZ_BINARY_DIR
                          "/app/wuzzles-headless' --script script.txt " +
                          options + " >out.txt 2>err.txt";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string read(const char* name) {
    std::ifstream in(dir / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  const testing_support::ScratchFolder scratch{"program"};
  const std::filesystem::path& dir = scratch.path();
};

TEST_F(ProgramTest, EscapeEndsTheGameWithStatusZero) {
  EXPECT_EQ(run("wait 100\nstate\nkey Escape\n"), 0) << read("err.txt");
  std::string out = read("out.txt");
  EXPECT_EQ(out.rfind("{\"tick\":", 0), 0u) << out;
  EXPECT_EQ(out.back(), '\n');
  // Shutting down wrote the population.
  EXPECT_TRUE(std::filesystem::exists(dir / "game.dat"));
}

TEST_F(ProgramTest, TheEndOfTheScriptClosesTheWindow) {
  EXPECT_EQ(run("ticks 3\n"), 0) << read("err.txt");
  EXPECT_TRUE(std::filesystem::exists(dir / "game.dat"));
}

TEST_F(ProgramTest, ScreenshotAfterLosingSurfacesShowsTheLastPicture) {
  EXPECT_EQ(run("ticks 3\nscreenshot before.png\nlose-surfaces\nscreenshot lost.png\nticks 2\n"), 0)
      << read("err.txt");
  EXPECT_EQ(read("err.txt").find("screenshot"), std::string::npos) << read("err.txt");
  const std::string before = read("before.png");
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(read("lost.png"), before);
}

TEST_F(ProgramTest, ScriptErrorsStopBeforeTheGameStarts) {
  EXPECT_EQ(run("wait 10\n\njump 3\n"), 2);
  EXPECT_EQ(read("err.txt"), "script:3: unknown command 'jump'\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "game.dat"));
}

TEST_F(ProgramTest, BadCommandLinesExitWithTwo) {
  EXPECT_EQ(run("", "--pixel-format 888"), 2);
  EXPECT_NE(read("err.txt").find("usage:"), std::string::npos);
  EXPECT_EQ(run("", "--script /nonexistent/script.txt"), 2);
}

}  // namespace
