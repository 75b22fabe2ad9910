// Script and command-line parsing of the headless host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/headless/options.h"
#include "platform/host/headless/script.h"

using namespace headless;

namespace {

TEST(Script, ParsesEveryCommand) {
  ScriptError error;
  auto script = parseScript(
      "# a comment\n"
      "\n"
      "wait 100\r\n"
      "ticks 3\n"
      "  move -5 7\n"
      "ldown 1 2\nlup 1 2\nrdown 3 4\nrup 3 4\n"
      "click 10 20\n"
      "drag 1 2 3 4\n"
      "key Escape\nkey f11\nkey s\nkey 77\n"
      "activate 0\n"
      "close\n"
      "dialog eggs/my pet.egg\n"
      "dialog cancel\n"
      "lose-surfaces\n"
      "screenshot shot.png\n"
      "state\n",
      error);
  ASSERT_TRUE(script) << error.line << ": " << error.message;
  const auto& c = script->commands;
  ASSERT_EQ(c.size(), 20u);
  EXPECT_EQ(c[0].kind, CommandKind::Wait);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[0].numbers, (std::vector<std::int64_t>{100}));
  EXPECT_EQ(c[2].numbers, (std::vector<std::int64_t>{-5, 7}));
  EXPECT_EQ(c[8].kind, CommandKind::Drag);
  EXPECT_EQ(c[8].numbers.size(), 4u);
  EXPECT_EQ(c[9].numbers[0], 27);
  // Lowercase f11 is taken as F11, 122, and the single letter s becomes its uppercase code.
  EXPECT_EQ(c[10].numbers[0], 122);
  EXPECT_EQ(c[11].numbers[0], 'S');
  EXPECT_EQ(c[12].numbers[0], 77);
  // The dialog argument is the rest of the line, spaces included, while 'cancel' sets the flag
  // instead.
  EXPECT_EQ(c[15].text, "eggs/my pet.egg");
  EXPECT_FALSE(c[15].cancel);
  EXPECT_TRUE(c[16].cancel);
  EXPECT_EQ(c[18].text, "shot.png");
  EXPECT_EQ(c[19].kind, CommandKind::State);
}

// keyCode accepts named keys, single letters (as their uppercase codes) and decimal codes. The
// numbers 0 and 255, F2, two letters and the empty name give -1.
TEST(Script, KeyNames) {
  const std::pair<const char*, int> cases[] = {
      {"Escape", 27}, {"Enter", 13}, {"Space", 32}, {"Delete", 46}, {"F1", 112},
      {"F11", 122},   {"a", 'A'},    {"M", 'M'},    {"13", 13},     {"0", -1},
      {"255", -1},    {"F2", -1},    {"ab", -1},    {"", -1},
  };
  for (const auto& [name, code] : cases) EXPECT_EQ(keyCode(name), code) << name;
}

TEST(Script, ErrorsNameTheirLine) {
  struct Case {
    const char* text;
    int line;
    const char* message;
  };
  // Line numbers count blank and comment lines, and command names are case-sensitive. Numeric
  // commands report an exact argument count, while text commands only say they need one.
  // Out-of-range numbers are named in the message.
  const Case cases[] = {
      {"wait 10\n\njump 3\n", 3, "unknown command 'jump'"},
      {"move 1\n", 1, "'move' takes 2 arguments"},
      {"wait\n", 1, "'wait' takes 1 argument"},
      {"click 1 2 3\n", 1, "'click' takes 2 arguments"},
      {"wait ten\n", 1, "'wait': 'ten' is not a number"},
      {"wait -1\n", 1, "'wait': -1 is out of range"},
      {"activate 2\n", 1, "'activate': 2 is out of range"},
      {"move 40000 0\n", 1, "'move': 40000 is out of range"},
      {"# ok\nkey Home\n", 2, "unknown key 'Home'"},
      {"key\n", 1, "'key' needs an argument"},
      {"dialog\n", 1, "'dialog' needs an argument"},
      {"screenshot\n", 1, "'screenshot' needs an argument"},
      {"state now\n", 1, "'state' takes 0 arguments"},
      {"Wait 5\n", 1, "unknown command 'Wait'"},
      {"drop\n", 1, "'drop' needs an argument"},
      {"drop a.egg |\n", 1, "'drop': a file name is missing"},
      {"drop | a.egg\n", 1, "'drop': a file name is missing"},
      {"drop at 5 a.egg\n", 1, "'drop at' needs x and y, then the files"},
      {"drop at\n", 1, "'drop at' needs x and y, then the files"},
      {"drop at 1 2\n", 1, "'drop': a file name is missing"},
      {"drop at 1 40000 a.egg\n", 1, "'drop': 40000 is out of range"},
  };
  for (const Case& c : cases) {
    ScriptError error;
    // Each text must be rejected with exactly the given line and message.
    EXPECT_FALSE(parseScript(c.text, error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_EQ(error.message, c.message) << c.text;
  }
}

// Files are split at '|', with surrounding spaces dropped and inner spaces kept. A leading 'at x
// y' puts the point in numbers. 'atlas.egg' counts as a file because 'at' must be a word of its
// own.
TEST(Script, DropLinesNameTheirFilesAndPoint) {
  const struct {
    const char* line;
    std::vector<std::string> files;
    std::vector<std::int64_t> point;
  } cases[] = {
      {"drop eggs/my pet.egg", {"eggs/my pet.egg"}, {}},
      {"drop a.egg | /tmp/b c.EGG |notes.txt", {"a.egg", "/tmp/b c.EGG", "notes.txt"}, {}},
      {"drop at -3 479 a.egg", {"a.egg"}, {-3, 479}},
      {"drop at 10 20   x y.egg | z.egg", {"x y.egg", "z.egg"}, {10, 20}},
      {"drop atlas.egg", {"atlas.egg"}, {}},
  };
  for (const auto& c : cases) {
    ScriptError error;
    auto script = parseScript(std::string(c.line) + "\n", error);
    ASSERT_TRUE(script) << c.line << ": " << error.message;
    ASSERT_EQ(script->commands.size(), 1u);
    const Command& drop = script->commands[0];
    EXPECT_EQ(drop.kind, CommandKind::Drop) << c.line;
    EXPECT_TRUE(isInput(drop.kind));
    EXPECT_EQ(drop.files, c.files) << c.line;
    EXPECT_EQ(drop.numbers, c.point) << c.line;
  }
}

TEST(Script, EmptyTextIsAnEmptyScript) {
  ScriptError error;
  // Empty text is a valid script with no commands, not an error.
  auto script = parseScript("", error);
  ASSERT_TRUE(script);
  EXPECT_TRUE(script->commands.empty());
}

// '--' ends the host's options, and everything after it, even '--clock', goes to the game.
// 4294967295, the largest 32-bit unsigned value, is still a valid clock.
TEST(Options, ParsesTheCommandLine) {
  std::string error;
  auto options = parseOptions({"--script", "-", "--clock", "4294967295", "--no-sound",
                               "--audio-out", "out.wav", "--pixel-format", "555", "--", "-F",
                               "--clock"},
                              error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->scriptPath, "-");
  EXPECT_EQ(options->clock, 4294967295u);
  EXPECT_TRUE(options->noSound);
  EXPECT_EQ(options->audioOut, "out.wav");
  EXPECT_EQ(options->layout, host::PixelLayout::Rgb555);
  EXPECT_EQ(joinGameArgs(options->gameArgs), "-F --clock");

  // With no arguments there is no script path, the clock is 0, pixels are 565 and there are no
  // game arguments.
  auto defaults = parseOptions({}, error);
  ASSERT_TRUE(defaults);
  EXPECT_FALSE(defaults->scriptPath);
  EXPECT_EQ(defaults->clock, 0u);
  EXPECT_EQ(defaults->layout, host::PixelLayout::Rgb565);
  EXPECT_EQ(joinGameArgs(defaults->gameArgs), "");
}

TEST(Options, RejectsBadCommandLines) {
  // Each of these is rejected with a message: a negative clock, a clock with a suffix, a clock one
  // past 32 bits, options with no value, an unknown pixel format, an unknown option, and a game
  // option before '--'.
  const std::vector<std::vector<std::string>> cases = {
      {"--clock", "-1"},         {"--clock", "12ms"},    {"--clock", "4294967296"},
      {"--clock"},               {"--pixel-format", "888"}, {"--script"},
      {"--bogus"},               {"-F"},
  };
  for (const auto& args : cases) {
    std::string error;
    EXPECT_FALSE(parseOptions(args, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

TEST(Options, MissingScriptFileIsAnError) {
  Options options;
  options.scriptPath = "/nonexistent/dir/script.txt";
  std::string text;
  std::string error;
  // A missing script file fails, and the message names the file.
  EXPECT_FALSE(readScriptText(options, text, error));
  EXPECT_NE(error.find("script.txt"), std::string::npos);
}

}  // namespace
