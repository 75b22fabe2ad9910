/*
 * Defines the play field's shared lists, background picture, field rectangle and last mouse state.
 */
#include "playfield/world_state.h"

#include "display/sprite_image.h"

ObjectList prototypeList;
ObjectList machineList;
ObjectList creatureList;
SpriteImage* backgroundImage = nullptr;
const win32::RECT playFieldRect{0, 0, 640, 480};
std::int16_t mouseX = 0;
std::int16_t mouseY = 0;
std::int32_t mouseButtons = 0;
