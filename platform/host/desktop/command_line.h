// The game's command line as one text, the way the system hands it over.
#pragma once

#include <string>

namespace host::desktop {

// Joins argv[1..argc-1] with single spaces; the program name is left out.
std::string joinArguments(int argc, const char* const* argv);

}  // namespace host::desktop
