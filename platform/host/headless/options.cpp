/*
 * Parses the command line of wuzzles-headless into Options, joins the game's arguments into one
 * line, and reads the script text from a file or standard input. Parsing stops at the first error,
 * with its message in error.
 */
#include "platform/host/headless/options.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace headless {

const char* const kUsage =
    "usage: wuzzles-headless [--script FILE|-] [--clock MS] [--no-sound]\n"
    "                        [--audio-out FILE.wav] [--pixel-format 565|555]\n"
    "                        [-- GAME-ARGS...]\n";

// Everything after "--" goes to the game unparsed. Every option but --no-sound takes the next
// argument, which must exist and be non-empty; a repeated option overrides the earlier one.
// Example: ["--clock", "500", "--", "-x"] gives clock 500 and gameArgs ["-x"].
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      options.gameArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    }
    if (arg == "--no-sound") {
      options.noSound = true;
      continue;
    }
    bool takesValue = arg == "--script" || arg == "--clock" || arg == "--audio-out" ||
                      arg == "--pixel-format";
    if (!takesValue) {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      error = "option '" + arg + "' needs a value";
      return std::nullopt;
    }
    const std::string& value = args[++i];
    if (arg == "--script") {
      options.scriptPath = value;
    } else if (arg == "--audio-out") {
      options.audioOut = value;
    } else if (arg == "--clock") {
      const char* end = value.data() + value.size();
      // from_chars into a 32-bit unsigned value rejects a sign and values past 4294967295, and the
      // end check rejects trailing text such as "10ms".
      auto [ptr, ec] = std::from_chars(value.data(), end, options.clock);
      if (ec != std::errc() || ptr != end) {
        error = "--clock wants milliseconds from 0 to 4294967295, not '" + value + "'";
        return std::nullopt;
      }
    } else if (value == "565" || value == "555") {
      options.layout = value == "565" ? host::PixelLayout::Rgb565 : host::PixelLayout::Rgb555;
    } else {
      error = "--pixel-format is 565 or 555, not '" + value + "'";
      return std::nullopt;
    }
  }
  return options;
}

std::string joinGameArgs(const std::vector<std::string>& args) {
  std::string line;
  for (const std::string& arg : args) {
    if (!line.empty()) line += ' ';
    line += arg;
  }
  return line;
}

// Without a script option the text is empty and the result is success. The file is read in binary,
// so carriage returns stay in the text; the script parser's trim removes them.
bool readScriptText(const Options& options, std::string& text, std::string& error) {
  text.clear();
  if (!options.scriptPath) return true;
  if (*options.scriptPath == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return true;
  }
  std::ifstream file(*options.scriptPath, std::ios::binary);
  if (!file) {
    error = "cannot read script '" + *options.scriptPath + "'";
    return false;
  }
  std::ostringstream contents;
  contents << file.rdbuf();
  if (file.bad()) {
    error = "cannot read script '" + *options.scriptPath + "'";
    return false;
  }
  text = contents.str();
  return true;
}

}  // namespace headless
