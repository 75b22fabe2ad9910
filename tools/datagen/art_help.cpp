/*
 * Builds the 640x480 help screen top to bottom: a striped gradient backdrop with a framed panel, a
 * centred title with a shadow and a tagline, the mouse section, the key list with drawn key caps,
 * and a closing bar. GdiText measures strings for centring and key-cap widths. Each y position is
 * the top of a text line and steps down by a fixed amount per line. After finish() two creatures
 * are drawn onto the Image.
 */
#include "tools/datagen/art_help.h"

#include <cmath>
#include <string>
#include <vector>

#include "tools/datagen/compose.h"
#include "tools/datagen/shapes.h"
#include "tools/datagen/gdi_text.h"

namespace datagen {
namespace {

constexpr int kW = 640, kH = 480;
const FontSpec kTitle{46, true};
const FontSpec kHeadingFont{19, true};
const FontSpec kBody{16, false};
const FontSpec kKeyFont{14, true};

const Rgb kText{52, 44, 78};
const Rgb kHeading{214, 70, 110};
const Rgb kKeyFace{255, 244, 214};
const Rgb kKeyEdge{150, 120, 80};

struct KeyLine {
  const char* key;
  const char* text;
};

// A line that starts with 'a' is taken as the rest of the line before it: it gets no bullet and is
// indented.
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
           // Vertical blend from pink to blue. Diagonal bands 24 px wide, every 48 px, are
           // lightened by 12%.
           Rgb p = mix(top, bottom, y / kH);
           // Soft diagonal stripes.
           if (std::fmod(x + y, 48.0) < 24.0) p = mix(p, Rgb{255, 255, 255}, 0.12);
           return p;
         });
  fillRoundRect(c, 24, 88, kW - 24, kH - 16, 18, Rgb{170, 150, 200});
  fillRoundRect(c, 26, 90, kW - 26, kH - 18, 16, Rgb{255, 252, 246});
}

// A key cap with its top at y, its label centred.
void drawKeyCap(Canvas& c, GdiText& text, int x, int y, const std::string& key) {
  // The cap is 7 px wider than the label on each side, and the label is drawn at x+7.
  const int w = text.width(key, kKeyFont) + 14;
  fillRoundRect(c, x, y - 1, x + w, y + 21, 4, kKeyEdge);
  fillRoundRect(c, x + 1, y, x + w - 1, y + 18, 3.5, kKeyFace);
  text.draw(c, x + 7, y + 1, key, kKeyFont, kText);
}

}  // namespace

Image helpPicture() {
  Canvas c(kW, kH, false);
  drawBackdrop(c);
  GdiText text(kW, kH);
  // Positions below are the tops of the text lines.
  const std::string name = "Wuzzles";
  const int nameX = (kW - text.width(name, kTitle)) / 2;
  // Shadow first, 2 px right and down, then the title over it.
  text.draw(c, nameX + 2, 10, name, kTitle, Rgb{150, 60, 100});
  text.draw(c, nameX, 8, name, kTitle, Rgb{255, 120, 160});
  const std::string tagline = "breed them, poke them, send them to the stars";
  text.draw(c, (kW - text.width(tagline, kBody)) / 2, 64, tagline, kBody, kText);

  // With these steps the mouse lines fill rows 128 to 254 and the key caps start at 292. The last
  // cap ends at 428, above the closing bar at 435.
  int y = 100;
  text.draw(c, 48, y, "With the mouse", kHeadingFont, kHeading);
  y += 28;
  for (const char* line : kMouseLines) {
    const bool continued = line[0] == 'a';
    if (!continued) fillEllipse(c, 56, y + 10, 3, 3, Rgb{255, 150, 90});
    text.draw(c, continued ? 86 : 68, y, line, kBody, kText);
    y += 21;
  }
  y += 8;
  text.draw(c, 48, y, "Keys", kHeadingFont, kHeading);
  y += 30;
  for (const KeyLine& k : kKeys) {
    drawKeyCap(c, text, 56, y, k.key);
    text.draw(c, 140, y + 1, k.text, kBody, kText);
    y += 23;
  }
  const std::string closing = "Enter, Space or a click: back to the game.   Escape: close and quit.";
  fillRoundRect(c, 40, kH - 45, kW - 40, kH - 22, 10, Rgb{255, 232, 170});
  text.draw(c, (kW - text.width(closing, kBody)) / 2, kH - 43, closing, kBody, kText);

  // The creatures are drawn after finish() because drawCreature works on the Image. Their x
  // positions of 100 and 540 put them either side of the title.
  Image out = c.finish();
  // Two wuzzles greeting the reader beside the title.
  drawCreature(out, {{255, 170, 60}, 2, {255, 240, 200}, EyeLook::Ahead, true}, 100, 80);
  drawCreature(out, {{110, 170, 255}, 4, {235, 245, 255}, EyeLook::Left, false}, 540, 80);
  return out;
}

}  // namespace datagen
