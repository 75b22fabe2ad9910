// The world of the play field, shared by the arcade mode, the machines and
// the creatures. The lists exist, empty, for the whole life of the process.
#pragma once

#include <cstdint>

#include "core/object_list.h"
#include "platform/win32/types.h"

class SpriteImage;

extern ObjectList prototypeList;
extern ObjectList machineList;
extern ObjectList creatureList;
extern SpriteImage* backgroundImage;
extern const win32::RECT playFieldRect;
extern std::int16_t mouseX;
extern std::int16_t mouseY;
// 0 none, 1 left held, 2 right held; the cursor shows it.
extern std::int32_t mouseButtons;

// The three ground lines, top to bottom.
constexpr std::int32_t GROUND_TOP = 202;
constexpr std::int32_t GROUND_MIDDLE = 284;
constexpr std::int32_t GROUND_BOTTOM = 369;

constexpr const char* CREATURE_NAME = "WUZZLE";
constexpr const char* BREEDER_NAME = "PROC";
constexpr const char* ROCKET_NAME = "ROCKET";
