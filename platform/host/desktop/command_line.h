// The game's command line as one text, the way the system hands it over.
#pragma once

#include <string>

namespace host::desktop {

// Joins argv[1..argc-1] with single spaces; the program name is left out.
std::string joinArguments(int argc, const char* const* argv);

// The few whole words the desktop program answers itself; everything else
// is the game's command line, joined as above.
struct DesktopArguments {
  bool help = false;     // --help
  bool version = false;  // --version
  bool window = false;   // --window: show the full-screen game in a desktop window
  std::string gameCommandLine;
};

DesktopArguments readDesktopArguments(int argc, const char* const* argv);

}  // namespace host::desktop
