#include "platform/host/win32/command_line.h"

#include <windows.h>

namespace host::windows {

std::string afterProgramName(const std::string& commandLine) {
  std::size_t at = 0;
  if (!commandLine.empty() && commandLine[0] == '"') {
    const std::size_t close = commandLine.find('"', 1);
    at = close == std::string::npos ? commandLine.size() : close + 1;
  } else {
    while (at < commandLine.size() && commandLine[at] != ' ' && commandLine[at] != '\t') ++at;
  }
  while (at < commandLine.size() && (commandLine[at] == ' ' || commandLine[at] == '\t')) ++at;
  return commandLine.substr(at);
}

std::string commandLineAfterProgram() {
  const char* line = ::GetCommandLineA();
  return afterProgramName(line != nullptr ? line : "");
}

}  // namespace host::windows
