// The program's command line after its own name, as the system hands it over.
#pragma once

#include <string>

namespace host::windows {

std::string commandLineAfterProgram();
// The same for any full command line (the program name may be quoted).
std::string afterProgramName(const std::string& commandLine);

}  // namespace host::windows
