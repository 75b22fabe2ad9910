#include "shell/game_mode.h"

GameMode::GameMode(std::int32_t kind, const char* name) : NamedObject(kind, name) {}

void GameMode::setUp() {}
void GameMode::activate() {}
void GameMode::deactivate() {}
void GameMode::tick() {}

void ModeStack::push(GameMode* mode) { append(mode); }

GameMode* ModeStack::pop() {
  // last() leaves the cursor on the top node, so remove() takes exactly it.
  auto* mode = static_cast<GameMode*>(last());
  if (mode != nullptr) remove();
  return mode;
}

GameMode* ModeStack::top() { return static_cast<GameMode*>(last()); }
