/*
 * Builds a tinted creature from the grey art and draws pictures keyed onto a target image.
 * paintCreatureBody shades the creature's colour by the body's green channel and can lay a pattern
 * through one of the masks; drawKeyed copies every non-black pixel, centred and clipped;
 * drawCreature stacks body, eyes and mouth in that order, so each later part covers the earlier
 * ones.
 */
#include "tools/datagen/compose.h"

namespace datagen {

Image paintCreatureBody(const CreatureLook& look) {
  const Image base = creatureBody();
  Image body(base.width, base.height);
  for (int y = 0; y < base.height; ++y) {
    for (int x = 0; x < base.width; ++x) {
      // The grey body's green value s acts as a brightness: colour 200 with s = 128 gives 200 *
      // 128 / 255 = 100.
      const int s = base.at(x, y).g;
      Rgb p{static_cast<std::uint8_t>(look.colour.r * s / 255), static_cast<std::uint8_t>(look.colour.g * s / 255),
            static_cast<std::uint8_t>(look.colour.b * s / 255)};
      body.at(x, y) = p;
    }
  }
  if (look.pattern >= 2 && look.pattern <= 8) {
    const Image mask = creatureMask(look.pattern);
    // Where the mask channel m is 255 the tinted body stays; where it is 0 the pattern colour
    // shaded by s replaces it. For m = 0, k = 200, s = 255 the result is 200.
    auto mixChannel = [](int m, int d, int k, int s) { return m * d / 255 + (255 - m) * k * s / (255 * 255); };
    for (int y = 0; y < base.height; ++y) {
      for (int x = 0; x < base.width; ++x) {
        const int s = base.at(x, y).g;
        const Rgb m = mask.at(x, y);
        Rgb& d = body.at(x, y);
        d = {static_cast<std::uint8_t>(mixChannel(m.r, d.r, look.patternColour.r, s)),
             static_cast<std::uint8_t>(mixChannel(m.g, d.g, look.patternColour.g, s)),
             static_cast<std::uint8_t>(mixChannel(m.b, d.b, look.patternColour.b, s))};
      }
    }
  }
  return body;
}

void drawKeyed(Image& target, const Image& picture, int cx, int cy) {
  // Integer halves: an 81-wide picture centred at cx starts 40 pixels to its left.
  const int left = cx - picture.width / 2, top = cy - picture.height / 2;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const int tx = left + x, ty = top + y;
      if (tx < 0 || ty < 0 || tx >= target.width || ty >= target.height) continue;
      const Rgb p = picture.at(x, y);
      // Pure black is the key colour and is never copied.
      if (p == Rgb{}) continue;
      target.at(tx, ty) = p;
    }
  }
}

void drawCreature(Image& target, const CreatureLook& look, int x, int y) {
  // Body centre 30 above the standing point, eyes 40 above, mouth 20 above.
  drawKeyed(target, paintCreatureBody(look), x, y - 30);
  drawKeyed(target, creatureEyes(look.eyes), x, y - 40);
  if (look.mouthOpen) drawKeyed(target, creatureMouth(), x, y - 20);
}

}  // namespace datagen
