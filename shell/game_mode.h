// Game modes and the stack they live on. The top mode sees every window
// message first and asks for transitions through its request field.
#pragma once

#include <cstdint>

#include "core/named_object.h"
#include "core/object_list.h"
#include "platform/win32/types.h"

constexpr std::int32_t REQUEST_NONE = 0;
constexpr std::int32_t REQUEST_PUSH = 1;
constexpr std::int32_t REQUEST_POP = 2;

class GameMode : public NamedObject {
 public:
  GameMode(std::int32_t kind, const char* name);
  ~GameMode() override = default;

  virtual void setUp();
  virtual void activate();
  virtual void deactivate();
  virtual void tick();
  virtual win32::LRESULT handleMessage(win32::HWND window, win32::UINT message, win32::WPARAM wParam,
                                       win32::LPARAM lParam) = 0;

  std::int32_t request = REQUEST_NONE;
};

class ModeStack : public ObjectList {
 public:
  void push(GameMode* mode);
  GameMode* pop();
  GameMode* top();
};
