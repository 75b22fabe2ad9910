// Puts a coloured creature together the way the game does: the grey body
// tinted channel by channel by its green shade, a pattern laid through a
// mask, then eyes and mouth, all drawn keyed (black is transparent).
#pragma once

#include "tools/datagen/art_creature.h"
#include "tools/datagen/image.h"

namespace datagen {

struct CreatureLook {
  Rgb colour;
  int pattern = 0;  // 0 none, else mask 2 to 8
  Rgb patternColour;
  EyeLook eyes = EyeLook::Ahead;
  bool mouthOpen = false;
};

Image paintCreatureBody(const CreatureLook& look);
// Draws `picture` keyed, centred on (cx, cy).
void drawKeyed(Image& target, const Image& picture, int cx, int cy);
// Draws the creature standing on (x, y).
void drawCreature(Image& target, const CreatureLook& look, int x, int y);

}  // namespace datagen
