/*
 * Turns main()'s argv into the game's command line: the words after the program name, joined by
 * single spaces, with --help, --version and --window taken out as flags wherever they appear.
 */
#include "platform/host/desktop/command_line.h"

#include <string_view>
#include <vector>

namespace host::desktop {

std::string joinArguments(int argc, const char* const* argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == nullptr) break;
    if (i > 1) text += ' ';
    text += argv[i];
  }
  return text;
}

DesktopArguments readDesktopArguments(int argc, const char* const* argv) {
  DesktopArguments result;
  // argv[0] is kept in front because joinArguments skips the first element.
  std::vector<const char*> game{argc > 0 ? argv[0] : ""};
  for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
    const std::string_view word = argv[i];
    if (word == "--help") {
      result.help = true;
    } else if (word == "--version") {
      result.version = true;
    } else if (word == "--window") {
      result.window = true;
    } else {
      game.push_back(argv[i]);
    }
  }
  result.gameCommandLine = joinArguments(static_cast<int>(game.size()), game.data());
  return result;
}

}  // namespace host::desktop
