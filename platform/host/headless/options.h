// The command line of wuzzles-headless.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/host.h"

namespace headless {

struct Options {
  std::optional<std::string> scriptPath;  // "-" reads standard input
  std::uint32_t clock = 0;
  bool noSound = false;
  std::string audioOut;
  host::PixelLayout layout = host::PixelLayout::Rgb565;
  std::vector<std::string> gameArgs;
};

extern const char* const kUsage;

// Arguments without the program name. On failure returns nullopt and fills
// error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

// The game's command line: its arguments joined with spaces.
std::string joinGameArgs(const std::vector<std::string>& args);

// Reads the script text named by the options (empty without a script).
bool readScriptText(const Options& options, std::string& text, std::string& error);

}  // namespace headless
