// The play field mode: the world, its frame and the player's input.
#pragma once

#include <cstdint>

#include "shell/game_mode.h"

class Creature;

class ArcadeMode : public GameMode {
 public:
  ArcadeMode(std::int32_t kind, const char* name);
  ~ArcadeMode() override;

  void setUp() override;
  void activate() override;
  void deactivate() override;
  void tick() override;
  win32::LRESULT handleMessage(win32::HWND window, win32::UINT message, win32::WPARAM wParam,
                               win32::LPARAM lParam) override;

  Creature* heldCreature = nullptr;
};
