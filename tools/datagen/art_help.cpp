#include "tools/datagen/art_help.h"

#include <cmath>
#include <string>
#include <vector>

#include "tools/datagen/compose.h"
#include "tools/datagen/shapes.h"
#include "tools/datagen/text_freetype.h"

namespace datagen {
namespace {

constexpr int kW = 640, kH = 480;
const char* const kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

const Rgb kText{52, 44, 78};
const Rgb kHeading{214, 70, 110};
const Rgb kKeyFace{255, 244, 214};
const Rgb kKeyEdge{150, 120, 80};

struct KeyLine {
  const char* key;
  const char* text;
};

const char* const kMouseLines[] = {
    "Right-drag a wuzzle to carry it around.",
    "Drop it on the birdcage, then drop a second one there:",
    "an egg hatches, and out hops their child.",
    "Drop it into the rocket to send it away for good.",
    "Drop it anywhere else and it falls to a ground line.",
    "Left-click pokes a wuzzle and calms it; calm wuzzles purr.",
};

const KeyLine kKeys[] = {
    {"Delete", "removes the wuzzle under the pointer"},
    {"S", "saves the carried wuzzle as an egg file"},
    {"L", "loads a wuzzle from an egg file"},
    {"M", "sound off / on"},
    {"F1", "shows this help"},
    {"Escape", "quits; your wuzzles are saved for next time"},
};

void drawBackdrop(Canvas& c) {
  c.fill({0, 0, kW, kH}, [](double, double) { return true; },
         [](double x, double y) {
           const Rgb top{255, 214, 232}, bottom{196, 226, 255};
           Rgb p = mix(top, bottom, y / kH);
           // Soft diagonal stripes.
           if (std::fmod(x + y, 48.0) < 24.0) p = mix(p, Rgb{255, 255, 255}, 0.12);
           return p;
         });
  fillRoundRect(c, 24, 88, kW - 24, kH - 16, 18, Rgb{170, 150, 200});
  fillRoundRect(c, 26, 90, kW - 26, kH - 18, 16, Rgb{255, 252, 246});
}

void drawKeyCap(Canvas& c, const TextRenderer& font, int x, int baseline, const std::string& key) {
  const int w = font.width(key) + 14;
  fillRoundRect(c, x, baseline - 15, x + w, baseline + 6, 4, kKeyEdge);
  fillRoundRect(c, x + 1, baseline - 14, x + w - 1, baseline + 3, 3.5, kKeyFace);
  font.draw(c, x + 7, baseline, key, kText);
}

}  // namespace

Image helpPicture() {
  Canvas c(kW, kH, false);
  drawBackdrop(c);
  const TextRenderer title(kBold, 46);
  const TextRenderer heading(kBold, 19);
  const TextRenderer body(kRegular, 16);
  const TextRenderer bold(kBold, 14);

  const std::string name = "Wuzzles";
  title.draw(c, (kW - title.width(name)) / 2 + 2, 60, name, Rgb{150, 60, 100});
  title.draw(c, (kW - title.width(name)) / 2, 58, name, Rgb{255, 120, 160});
  const std::string tagline = "breed them, poke them, send them to the stars";
  body.draw(c, (kW - body.width(tagline)) / 2, 80, tagline, kText);

  int y = 122;
  heading.draw(c, 48, y, "With the mouse", kHeading);
  y += 26;
  for (const char* line : kMouseLines) {
    const bool continued = line[0] == 'a';
    if (!continued) fillEllipse(c, 56, y - 5, 3, 3, Rgb{255, 150, 90});
    body.draw(c, continued ? 86 : 68, y, line, kText);
    y += 22;
  }
  y += 12;
  heading.draw(c, 48, y, "Keys", kHeading);
  y += 28;
  for (const KeyLine& k : kKeys) {
    drawKeyCap(c, bold, 56, y, k.key);
    body.draw(c, 140, y, k.text, kText);
    y += 25;
  }
  const std::string closing = "Enter, Space or a click: back to the game.   Escape: close and quit.";
  fillRoundRect(c, 40, kH - 50, kW - 40, kH - 26, 10, Rgb{255, 232, 170});
  body.draw(c, (kW - body.width(closing)) / 2, kH - 33, closing, kText);

  Image out = c.finish();
  // Two wuzzles greeting the reader beside the title.
  drawCreature(out, {{255, 170, 60}, 2, {255, 240, 200}, EyeLook::Ahead, true}, 100, 80);
  drawCreature(out, {{110, 170, 255}, 4, {235, 245, 255}, EyeLook::Left, false}, 540, 80);
  return out;
}

}  // namespace datagen
