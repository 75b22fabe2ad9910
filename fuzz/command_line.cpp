// Command lines: the game's own option scan and the headless program's
// options. The input is split into arguments at zero bytes. The scan must
// end, pick windowed mode only where an F option can begin, and the headless
// options either parse or say why.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/headless/options.h"
#include "shell/program.h"
#include "shell/shell_state.h"

namespace {

[[noreturn]] void finding(const char* what) {
  std::fprintf(stderr, "command_line: %s\n", what);
  std::abort();
}

// Windowed mode needs an "f" right after a "-" or "/".
bool mayAskForWindow(const std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if ((text[i] == '-' || text[i] == '/') && std::tolower(static_cast<unsigned char>(text[i + 1])) == 'f') return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args;
  std::size_t start = 0;
  for (std::size_t end; (end = input.find('\0', start)) != std::string::npos; start = end + 1)
    args.push_back(input.substr(start, end - start));
  args.push_back(input.substr(start));

  // The game sees its arguments joined, as the desktop program passes them.
  const std::string joined = headless::joinGameArgs(args);
  windowedMode = false;
  parseCommandLine(joined.c_str());
  if (windowedMode && !mayAskForWindow(joined)) finding("windowed mode without an F option");

  std::string error;
  std::optional<headless::Options> options = headless::parseOptions(args, error);
  if (!options && error.empty()) finding("options refused without a reason");
  return 0;
}
