// The words every desktop program (Linux, Windows, the browser) answers
// itself before the game sees its command line. The game keeps its own
// options (-F, /F, ...): every word no desktop rule claims is the game's.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host::desktop {

// Joins argv[1..argc-1] with single spaces; the program name is left out.
std::string joinArguments(int argc, const char* const* argv);

struct DesktopArguments {
  bool help = false;     // --help
  bool version = false;  // --version
  bool window = false;   // --window: show the full-screen game in a desktop window
  // The unclaimed words, in order, and the same joined the way the system
  // hands a command line to a Windows program.
  std::vector<std::string> gameWords;
  std::string gameCommandLine;
};

// One desktop word: claims it by recording it in the arguments and returning
// true. A new desktop word (a file argument such as "wuzzles FILE.egg") is one
// more rule in desktopWordRules(), tried in order before the game gets the word.
using DesktopWordRule = bool (*)(std::string_view word, DesktopArguments& into);
std::span<const DesktopWordRule> desktopWordRules();

// Pure: the words after the program name in, the arguments out.
DesktopArguments readDesktopArguments(std::span<const std::string> words);
// argv as main() receives it; argv[0] is the program.
DesktopArguments readDesktopArguments(int argc, const char* const* argv);

}  // namespace host::desktop
