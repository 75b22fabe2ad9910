// wuzzles-headless as a program: exit statuses of whole runs.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/scratch_folder.h"

namespace {

// Each test runs the real program in its own scratch folder. SetUp links the source tree's dat
// folder into that folder so the program finds its data there.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory_symlink(std::filesystem::path(WZ_SOURCE_DIR) / "dat", dir / "dat");
  }

  // Runs the program in the test's folder; returns its exit status.
  int run(const std::string& script, const std::string& options = "--no-sound") {
    std::ofstream(dir / "script.txt") << script;
    // The shell moves into the folder, timeout stops a run that hangs past 120 s, and output goes
    // to out.txt and err.txt for read(). Options are pasted in unquoted, so they split at spaces.
    std::string command = "cd '" + dir.string() + "' && timeout 120 '" WZ_BINARY_DIR
                          "/app/wuzzles-headless' --script script.txt " +
                          options + " >out.txt 2>err.txt";
    int status = std::system(command.c_str());
    // Any status that is not a normal exit, such as a shell ended by a signal, gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string read(const char* name) {
    std::ifstream in(dir / name);
    // A missing file reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  const testing_support::ScratchFolder scratch{"program"};
  // Members are built in declaration order, so this reference must stay after scratch to bind to a
  // folder that already exists.
  const std::filesystem::path& dir = scratch.path();
};

TEST_F(ProgramTest, EscapeEndsTheGameWithStatusZero) {
  EXPECT_EQ(run("wait 100\nstate\nkey Escape\n"), 0) << read("err.txt");
  std::string out = read("out.txt");
  // rfind from position 0 can only match at the start, so this checks that the output begins with
  // the state record.
  EXPECT_EQ(out.rfind("{\"tick\":", 0), 0u) << out;
  EXPECT_EQ(out.back(), '\n');
  // Shutting down wrote the population.
  EXPECT_TRUE(std::filesystem::exists(dir / "game.dat"));
}

TEST_F(ProgramTest, TheEndOfTheScriptClosesTheWindow) {
  EXPECT_EQ(run("ticks 3\n"), 0) << read("err.txt");
  EXPECT_TRUE(std::filesystem::exists(dir / "game.dat"));
}

// Every signal that asks the program to end saves the population as the
// script's own end would, the creature the script deleted gone.
TEST_F(ProgramTest, QuitSignalsCloseTheGameWhichSaves) {
  using std::chrono::steady_clock;
  // The screenshot marks that the game is running with the deletion done, and the huge tick count
  // keeps it running until the signal arrives.
  std::ofstream(dir / "script.txt")
      << "move 145 254\nkey Delete\nticks 5\nscreenshot ready.png\nticks 10000000\n";
  for (int signalNumber : {SIGHUP, SIGINT, SIGTERM}) {
    SCOPED_TRACE(signalNumber);
    std::filesystem::remove(dir / "ready.png");
    std::filesystem::remove(dir / "game.dat");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // _exit keeps the child from running the test process's exit handlers; 127 marks a failed
      // chdir or exec.
      if (chdir(dir.c_str()) != 0) _exit(127);
      // A shell may have left SIGINT ignored for a background test; the
      // program keeps what it was given ignored.
      std::signal(signalNumber, SIG_DFL);
      execl(WZ_BINARY_DIR "/app/wuzzles-headless", "wuzzles-headless", "--no-sound", "--script", "script.txt",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    // One 60 s deadline covers both the wait for the marker and the wait for the exit.
    const auto deadline = steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(dir / "ready.png") && steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(std::filesystem::exists(dir / "ready.png"));
    kill(child, signalNumber);
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 && steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A child still running is killed and reaped before the failure is reported, so no process is
    // left behind.
    if (ended == 0) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      FAIL() << "the program did not end after the signal";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string saved = read("game.dat");
    std::istringstream lines(saved);
    int creatures = 0;
    // Lines that are exactly "1" are counted, and five must remain after the deletion.
    for (std::string line; std::getline(lines, line);) creatures += line == "1";
    EXPECT_EQ(creatures, 5) << saved;
  }
}

TEST_F(ProgramTest, ScreenshotAfterLosingSurfacesShowsTheLastPicture) {
  EXPECT_EQ(run("ticks 3\nscreenshot before.png\nlose-surfaces\nscreenshot lost.png\nticks 2\n"), 0)
      << read("err.txt");
  // The screenshot taken after the surfaces are lost reports nothing, and its bytes equal the
  // earlier picture's.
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
  // A script file that cannot be read is also a command-line error.
  EXPECT_EQ(run("", "--script /nonexistent/script.txt"), 2);
}

}  // namespace
