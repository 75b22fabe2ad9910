/*
 * Draws the three 32x32 cursor images. Each shape is painted twice: once grown or stroked in the
 * dark outline colour, then at its true size in white or skin tones, so a border shows around it.
 * The arrow's tip is at (1,1), near the top-left hot spot, and the poking finger's tip is at
 * (3.5,3.5).
 */
#include "tools/datagen/art_cursor.h"

#include "tools/datagen/canvas.h"
#include "tools/datagen/shapes.h"

namespace datagen {
namespace {

const Rgb kOutline{24, 24, 40};
const Rgb kSkin{255, 226, 196};
const Rgb kSkinShade{236, 190, 160};

}  // namespace

Image cursorArrow() {
  Canvas c(kCursorSize, kCursorSize, true);
  const std::vector<Pt> arrow{{1, 1}, {1, 21}, {6, 16.5}, {10, 25}, {13.5, 23.5}, {9.6, 15}, {16, 15}};
  // Repeating the first point closes the stroke. The stroke and the fill together give a dark
  // arrow with soft edges, and the white face goes on top.
  strokePath(c, {arrow[0], arrow[1], arrow[2], arrow[3], arrow[4], arrow[5], arrow[6], arrow[0]}, 1.2, kOutline);
  fillPolygon(c, arrow, kOutline);
  const std::vector<Pt> inner{{2.6, 4.6}, {2.6, 17.4}, {6.4, 13.9}, {10.7, 22.8}, {11.6, 22.4}, {7.5, 13.4}, {12.4, 13.4}};
  // Fades from white toward pale blue as x+y grows, reaching the full blue at x+y=36.
  fillPolygon(c, inner, [](double x, double y) { return mix(Rgb{255, 255, 255}, Rgb{200, 220, 255}, (x + y) / 36.0); });
  return c.finish();
}

Image cursorPoke() {
  Canvas c(kCursorSize, kCursorSize, true);
  // Index finger pointing up and to the left, its tip at the hot spot.
  const Pt tip{3.5, 3.5}, knuckle{12.5, 12.5};
  // paint may be a colour or a function. grow widens every part by the same amount, which is how
  // the outline pass is made.
  auto hand = [&](Canvas& cv, double grow, auto paint) {
    fillCapsule(cv, tip, knuckle, 3.0 + grow, paint);
    fillRoundRect(cv, 10 - grow, 10 - grow, 26 + grow, 27 + grow, 6.5 + grow, paint);
    fillCapsule(cv, {25, 14}, {29, 11}, 2.6 + grow, paint);  // thumb
  };
  // Outline pass first, 1.4 px larger, then the skin pass over it.
  hand(c, 1.4, kOutline);
  hand(c, 0.0, [](double x, double y) { return mix(kSkin, kSkinShade, (x + y - 10) / 40.0); });
  // Folded fingers on the palm.
  for (double y : {16.5, 20.5, 24.0}) strokePath(c, {{14, y}, {22, y + 1}}, 0.6, Rgb{200, 150, 130});
  return c.finish();
}

Image cursorGrab() {
  Canvas c(kCursorSize, kCursorSize, true);
  // A closed fist holding on: four knuckle bumps along the top.
  auto fist = [&](Canvas& cv, double grow, auto paint) {
    fillRoundRect(cv, 4 - grow, 8 - grow, 26 + grow, 27 + grow, 7 + grow, paint);
    // Four knuckle bumps 5.2 px apart along the top edge of the fist.
    for (int i = 0; i < 4; ++i) fillEllipse(cv, 7.5 + i * 5.2, 8.5, 3.1 + grow, 3.4 + grow, paint);
    fillCapsule(cv, {5, 19}, {11, 15}, 3.0 + grow, paint);  // thumb
  };
  fist(c, 1.4, kOutline);
  fist(c, 0.0, [](double x, double y) { return mix(kSkin, kSkinShade, (x + y - 8) / 40.0); });
  // Creases between the bumps, at x=10.2, 15.4 and 20.6.
  for (int i = 1; i < 4; ++i) strokePath(c, {{5.0 + i * 5.2, 7.5}, {5.0 + i * 5.2, 12.5}}, 0.55, Rgb{200, 150, 130});
  strokePath(c, {{5, 19}, {11, 15}}, 0.5, Rgb{200, 150, 130});
  return c.finish();
}

}  // namespace datagen
