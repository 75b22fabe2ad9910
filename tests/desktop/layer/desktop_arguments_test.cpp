// The words the desktop programs answer themselves; the rest is the game's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/desktop/desktop_arguments.h"

namespace {

TEST(CommandLine, JoinsArgumentsAfterTheProgramName) {
  const char* none[] = {"wuzzles"};
  EXPECT_EQ(host::desktop::joinArguments(1, none), "");
  const char* some[] = {"wuzzles", "-F", "-D", "12", "hello world"};
  EXPECT_EQ(host::desktop::joinArguments(5, some), "-F -D 12 hello world");
  const char* withEmpty[] = {"wuzzles", "", "/f"};
  EXPECT_EQ(host::desktop::joinArguments(3, withEmpty), " /f");
}

TEST(CommandLine, AnswersOnlyItsOwnWholeWords) {
  struct Case {
    std::vector<const char*> argv;
    bool help, version, window;
    const char* game;
  };
  const Case cases[] = {
      {{"wuzzles"}, false, false, false, ""},
      {{"wuzzles", "--help"}, true, false, false, ""},
      {{"wuzzles", "-F", "--version"}, false, true, false, "-F"},
      {{"wuzzles", "--window", "-D", "12"}, false, false, true, "-D 12"},
      // Anything but the exact words is the game's, as it always was.
      {{"wuzzles", "--HELP", "--help=1", "-help", "--windowed", "--F"}, false, false, false,
       "--HELP --help=1 -help --windowed --F"},
      {{"wuzzles", "", "--window", "/f"}, false, false, true, " /f"},
  };
  for (const Case& c : cases) {
    host::desktop::DesktopArguments read = host::desktop::readDesktopArguments(static_cast<int>(c.argv.size()), c.argv.data());
    EXPECT_EQ(read.help, c.help) << c.game;
    EXPECT_EQ(read.version, c.version) << c.game;
    EXPECT_EQ(read.window, c.window) << c.game;
    EXPECT_EQ(read.gameCommandLine, c.game);
  }
  // The game's words stay whole for a host that passes them on one by one.
  const std::vector<std::string> words = {"hello world", "--window", "-F"};
  EXPECT_EQ(host::desktop::readDesktopArguments(words).gameWords, (std::vector<std::string>{"hello world", "-F"}));
}

}  // namespace
