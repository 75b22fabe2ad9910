// Scripts of wuzzles-headless into the parser that checks them before the
// game starts. Any text gives either a script whose every command carries
// the numbers its kind needs and a line inside the text, or one error
// pointing at such a line.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/host/headless/script.h"

namespace {

[[noreturn]] void finding(const char* what) {
  std::fprintf(stderr, "headless_script: %s\n", what);
  std::abort();
}

std::size_t numbersFor(headless::CommandKind kind) {
  using headless::CommandKind;
  switch (kind) {
    case CommandKind::Wait:
    case CommandKind::Ticks:
    case CommandKind::Key:
    case CommandKind::Activate: return 1;
    case CommandKind::Move:
    case CommandKind::LeftDown:
    case CommandKind::LeftUp:
    case CommandKind::RightDown:
    case CommandKind::RightUp:
    case CommandKind::Click: return 2;
    case CommandKind::Drag: return 4;
    default: return 0;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  headless::ScriptError error;
  std::optional<headless::Script> script = headless::parseScript(text, error);
  if (!script) {
    if (error.line < 1 || error.line > lines) finding("an error outside the text");
    if (error.message.empty()) finding("an error without a message");
    return 0;
  }
  int previousLine = 0;
  for (const headless::Command& command : script->commands) {
    if (command.line < 1 || command.line > lines) finding("a command outside the text");
    if (command.line <= previousLine) finding("commands out of order");
    previousLine = command.line;
    if (command.kind == headless::CommandKind::Drop) {
      // A drop's point is optional: none, or x and y.
      if (command.numbers.size() != 0 && command.numbers.size() != 2) finding("a drop with half a point");
      if (command.files.empty()) finding("a drop without files");
      for (const std::string& file : command.files)
        if (file.empty()) finding("a drop with an empty file name");
    } else if (command.numbers.size() != numbersFor(command.kind)) {
      finding("a command without its numbers");
    }
    if (command.kind == headless::CommandKind::Activate && command.numbers[0] != 0 && command.numbers[0] != 1)
      finding("activate with a value other than 0 or 1");
    if (command.kind == headless::CommandKind::Dialog && command.cancel != command.text.empty())
      finding("a dialog answer that is neither a path nor cancel");
  }
  return 0;
}
