/*
 * Parses script text line by line into Commands. Each line is a command name found in kSyntax and
 * its arguments: a fixed count of integers, each range-checked for its kind, or the rest of the
 * line as text, parsed further for key, dialog, drop and confirm. Blank lines and lines starting
 * with # are skipped, and the first error stops parsing with its line number. isInput tells the
 * host which commands become queued events.
 */
#include "platform/host/headless/script.h"

#include <cctype>
#include <charconv>
#include <iterator>
#include <sstream>

#include "platform/host/virtual_keys.h"

namespace headless {

namespace {

struct Syntax {
  const char* name;
  CommandKind kind;
  int numbers;  // -1: takes the rest of the line as text
};

constexpr Syntax kSyntax[] = {
    {"wait", CommandKind::Wait, 1},        {"ticks", CommandKind::Ticks, 1},
    {"move", CommandKind::Move, 2},        {"ldown", CommandKind::LeftDown, 2},
    {"lup", CommandKind::LeftUp, 2},       {"rdown", CommandKind::RightDown, 2},
    {"rup", CommandKind::RightUp, 2},      {"click", CommandKind::Click, 2},
    {"drag", CommandKind::Drag, 4},        {"key", CommandKind::Key, -1},
    {"activate", CommandKind::Activate, 1}, {"close", CommandKind::Close, 0},
    {"drop", CommandKind::Drop, -1},
    {"dialog", CommandKind::Dialog, -1},   {"confirm", CommandKind::Confirm, -1},
    {"lose-surfaces", CommandKind::LoseSurfaces, 0},
    {"screenshot", CommandKind::Screenshot, -1}, {"state", CommandKind::State, 0},
};

// Removing carriage returns lets lines ending in "\r\n" parse as those ending in "\n".
std::string trim(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool parseInteger(const std::string& word, std::int64_t& value) {
  const char* begin = word.data();
  const char* end = begin + word.size();
  auto [ptr, ec] = std::from_chars(begin, end, value);
  return ec == std::errc() && ptr == end;
}

bool inRange(CommandKind kind, std::int64_t value) {
  switch (kind) {
    case CommandKind::Wait:
      // At most one day: 86400000 ms.
      return value >= 0 && value <= 24LL * 3600 * 1000;
    case CommandKind::Ticks:
      return value >= 0 && value <= 10'000'000;
    case CommandKind::Activate:
      return value == 0 || value == 1;
    default:  // coordinates travel as signed 16-bit words
      return value >= -32768 && value <= 32767;
  }
}

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// "[at X Y] FILE [| FILE ...]": the files of one drop, with or without a point.
std::optional<std::string> parseDrop(const std::string& rest, Command& command) {
  std::string files = rest;
  // Only "at" alone or followed by a space starts a point, so a file named "attic" is still a
  // file. Example: "at 10 20 a.sav | b.sav" gives numbers 10 and 20 and files a.sav and b.sav.
  if (rest == "at" || rest.rfind("at ", 0) == 0) {
    std::istringstream words(rest.substr(2));
    std::string x, y;
    words >> x >> y;
    for (const std::string& word : {x, y}) {
      std::int64_t value = 0;
      if (!parseInteger(word, value)) return "'drop at' needs x and y, then the files";
      if (!inRange(CommandKind::Drop, value)) return "'drop': " + word + " is out of range";
      command.numbers.push_back(value);
    }
    files.clear();
    std::getline(words, files);
  }
  std::size_t start = 0;
  while (true) {
    std::size_t bar = files.find('|', start);
    // An empty part fails, as in "a | | b", a trailing bar, or "at 10 20" with no file.
    std::string file = trim(files.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (file.empty()) return "'drop': a file name is missing";
    command.files.push_back(file);
    if (bar == std::string::npos) return std::nullopt;
    start = bar + 1;
  }
}

}  // namespace

bool isInput(CommandKind kind) {
  switch (kind) {
    case CommandKind::Move:
    case CommandKind::LeftDown:
    case CommandKind::LeftUp:
    case CommandKind::RightDown:
    case CommandKind::RightUp:
    case CommandKind::Click:
    case CommandKind::Drag:
    case CommandKind::Key:
    case CommandKind::Activate:
    case CommandKind::Close:
    case CommandKind::Drop:
      return true;
    default:
      return false;
  }
}

// Named keys come first, then one letter as its upper-case code ("q" gives 81), then a decimal
// code from 1 to 254; anything else gives -1.
int keyCode(const std::string& name) {
  static const std::pair<const char*, int> kNamed[] = {
      {"escape", host::VKEY_ESCAPE}, {"enter", host::VKEY_RETURN}, {"space", host::VKEY_SPACE},
      {"delete", host::VKEY_DELETE}, {"f1", host::VKEY_F1},          {"f11", host::VKEY_F11},
  };
  std::string key = lower(name);
  for (const auto& [keyName, code] : kNamed) {
    if (key == keyName) return code;
  }
  if (key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0]))) {
    return std::toupper(static_cast<unsigned char>(key[0]));
  }
  std::int64_t number = 0;
  if (parseInteger(name, number) && number >= 1 && number <= 254) return static_cast<int>(number);
  return -1;
}

std::optional<Script> parseScript(const std::string& text, ScriptError& error) {
  Script script;
  std::istringstream lines(text);
  std::string rawLine;
  int lineNumber = 0;
  auto fail = [&](std::string message) {
    error.line = lineNumber;
    error.message = std::move(message);
    return std::nullopt;
  };
  while (std::getline(lines, rawLine)) {
    ++lineNumber;
    std::string line = trim(rawLine);
    if (line.empty() || line[0] == '#') continue;
    // The name ends at the first space or tab; rest is trimmed, so extra spaces between words do
    // no harm.
    std::size_t space = line.find_first_of(" \t");
    std::string name = line.substr(0, space);
    std::string rest = space == std::string::npos ? "" : trim(line.substr(space));
    const Syntax* syntax = nullptr;
    for (const Syntax& candidate : kSyntax) {
      if (name == candidate.name) syntax = &candidate;
    }
    if (syntax == nullptr) return fail("unknown command '" + name + "'");
    Command command;
    command.kind = syntax->kind;
    command.line = lineNumber;
    if (syntax->numbers < 0) {
      // A text command needs a non-empty rest. "dialog cancel" cancels, any other dialog text is
      // the answer; confirm takes exactly yes or no, in lower case.
      if (rest.empty()) return fail("'" + name + "' needs an argument");
      if (command.kind == CommandKind::Key) {
        int code = keyCode(rest);
        if (code < 0) return fail("unknown key '" + rest + "'");
        command.numbers.push_back(code);
      } else if (command.kind == CommandKind::Dialog && rest == "cancel") {
        command.cancel = true;
      } else if (command.kind == CommandKind::Drop) {
        if (auto problem = parseDrop(rest, command)) return fail(*problem);
      } else if (command.kind == CommandKind::Confirm) {
        if (rest != "yes" && rest != "no") return fail("'confirm' takes yes or no");
        command.text = rest;
      } else {
        command.text = rest;
      }
    } else {
      std::istringstream split(rest);
      std::vector<std::string> words{std::istream_iterator<std::string>(split),
                                     std::istream_iterator<std::string>()};
      // The count must match exactly: "move 10" fails with "'move' takes 2 arguments".
      if (static_cast<int>(words.size()) != syntax->numbers) {
        return fail("'" + name + "' takes " + std::to_string(syntax->numbers) + " argument" +
                    (syntax->numbers == 1 ? "" : "s"));
      }
      for (const std::string& word : words) {
        std::int64_t value = 0;
        if (!parseInteger(word, value)) return fail("'" + name + "': '" + word + "' is not a number");
        if (!inRange(command.kind, value)) return fail("'" + name + "': " + word + " is out of range");
        command.numbers.push_back(value);
      }
    }
    script.commands.push_back(std::move(command));
  }
  return script;
}

}  // namespace headless
