// The headless host's script: one command a line, validated as a whole
// before the game starts so a typo fails fast.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace headless {

enum class CommandKind {
  Wait,
  Ticks,
  Move,
  LeftDown,
  LeftUp,
  RightDown,
  RightUp,
  Click,
  Drag,
  Key,
  Activate,
  Close,
  Drop,
  Dialog,
  Confirm,
  LoseSurfaces,
  Screenshot,
  State,
};

struct Command {
  CommandKind kind = CommandKind::State;
  int line = 0;
  // wait: ms; ticks: count; key: virtual-key code; activate: 0/1;
  // move and buttons: x, y; drag: x1, y1, x2, y2; drop at a point: x, y.
  std::vector<std::int64_t> numbers;
  // drop: the files, in order ("drop a.egg | b.egg", "drop at 100 50 a.egg").
  std::vector<std::string> files;
  // dialog: the path (empty with cancel); confirm: "yes" or "no";
  // screenshot: the file.
  std::string text;
  bool cancel = false;
};

struct ScriptError {
  int line = 0;
  std::string message;
};

struct Script {
  std::vector<Command> commands;
};

// Parses the whole text; on failure returns nullopt and fills error.
std::optional<Script> parseScript(const std::string& text, ScriptError& error);

// The virtual-key code of a key name (Escape, Enter, Space, Delete, F1, F11,
// a letter, or a number), or -1.
int keyCode(const std::string& name);

// True for the commands that queue input (they share a virtual time when
// they follow each other).
bool isInput(CommandKind kind);

}  // namespace headless
