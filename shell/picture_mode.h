// A full-screen picture (the help screen) shown until the player dismisses
// it. It never ticks: it draws once when it becomes the top mode.
#pragma once

#include <cstdint>

#include "shell/game_mode.h"

class SpriteImage;

class PictureMode : public GameMode {
 public:
  PictureMode(std::int32_t kind, const char* name);
  ~PictureMode() override;

  void activate() override;
  void deactivate() override;
  win32::LRESULT handleMessage(win32::HWND window, win32::UINT message, win32::WPARAM wParam,
                               win32::LPARAM lParam) override;

  SpriteImage* picture = nullptr;
};
