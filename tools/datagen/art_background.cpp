/*
 * Paints the 640x480 backdrop in background(), back to front on one Canvas: a sky gradient with a
 * sun, four clouds, two bands of hills, three ledges whose top rows come from kGroundLines, a
 * meadow with flowers on the lowest ledge, then the launch pad, the cage stand and the empty cage.
 * Each step paints over the ones before it, so the order of calls is the layering order. The sun's
 * halo reads back pixels with c.get, so it has to come after the sky fill. The pad and the stand
 * take their places from the rocket and cage constants, so those sprites line up with the props
 * painted here. Every random scatter uses a fixed seed.
 */
#include "tools/datagen/art_background.h"

#include <cmath>

#include "tools/datagen/art_cage.h"
#include "tools/datagen/art_rocket.h"
#include "tools/datagen/canvas.h"
#include "tools/datagen/random.h"
#include "tools/datagen/shapes.h"

namespace datagen {
namespace {

// Grass shades: the light one is the 2-row highlight on the ground line, and the band below it
// fades from kGrass to kGrassDark. The dirt face fades from kDirt to kDirtDark.
const Rgb kGrass{110, 196, 72};
const Rgb kGrassLight{168, 228, 104};
const Rgb kGrassDark{62, 138, 52};
const Rgb kDirt{168, 112, 70};
const Rgb kDirtDark{118, 76, 50};

void drawSky(Canvas& c) {
  // The always-true predicate covers the whole screen. The blend factor is y/330, capped at 1, so
  // y=165 is halfway between the two blues and every row from 330 down is the pale colour.
  c.fill({0, 0, kScreenWidth, kScreenHeight}, [](double, double) { return true; },
         [](double, double y) { return mix(Rgb{104, 176, 240}, Rgb{206, 236, 252}, std::min(1.0, y / 330.0)); });
  // Sun with a soft halo.
  const double sx = 300, sy = 58;
  // Halo: within radius 70 the pixel already there is pulled toward pale yellow by 0.55*(1-d/70).
  // That gives 0.55 at the centre, 0.275 at d=35 and 0 at the rim.
  c.fill({sx - 70, sy - 70, sx + 70, sy + 70},
         [=](double x, double y) { return std::hypot(x - sx, y - sy) < 70; },
         [&c, sx, sy](double x, double y) {
           const double d = std::hypot(x - sx, y - sy);
           const Rgb under = c.get(static_cast<int>(x), static_cast<int>(y));
           return mix(under, Rgb{255, 250, 210}, 0.55 * (1.0 - d / 70.0));
         });
  // The smaller, lighter disc is offset up and left to make a highlight on the sun.
  fillEllipse(c, sx, sy, 24, 24, Rgb{255, 214, 92});
  fillEllipse(c, sx - 3, sy - 3, 19, 19, Rgb{255, 234, 130});
}

// Five puffs, scaled by s and flattened to 0.8 of their height. They are drawn twice: first in
// blue-grey 2 px lower as a shadow, then in white over it.
void drawCloud(Canvas& c, double x, double y, double s) {
  const struct {
    double dx, dy, r;
  } puffs[] = {{-22, 4, 13}, {-8, -6, 17}, {10, -9, 19}, {26, 2, 13}, {4, 6, 15}};
  for (const auto& p : puffs)
    fillEllipse(c, x + p.dx * s, y + p.dy * s + 2, p.r * s, p.r * s * 0.8, Rgb{196, 218, 240});
  // The gradient runs from 20*s above the centre to 14*s below it. For the first cloud (y=62, s=1)
  // that is rows 42 to 76.
  for (const auto& p : puffs)
    fillEllipse(c, x + p.dx * s, y + p.dy * s, p.r * s, p.r * s * 0.8,
                [=](double, double yy) { return mix(Rgb{255, 255, 255}, Rgb{226, 238, 250}, (yy - (y - 20 * s)) / (34 * s)); });
}

// Each layer fills below a curve made of two sines: the far one sits near y=176±28 and the near
// one near y=250±24. The boxes start at 120 and 180, which is above either curve's highest point.
void drawHills(Canvas& c) {
  // Two layers of distant rolling hills.
  c.fill({0, 120, kScreenWidth, kScreenHeight},
         [](double x, double y) { return y > 176 - 18 * std::sin(x * 0.012 + 1.0) - 10 * std::sin(x * 0.031); },
         [](double, double y) { return mix(Rgb{150, 204, 196}, Rgb{120, 180, 170}, (y - 150) / 300.0); });
  c.fill({0, 180, kScreenWidth, kScreenHeight},
         [](double x, double y) { return y > 250 - 16 * std::sin(x * 0.017 + 2.5) - 8 * std::sin(x * 0.045); },
         [](double, double y) { return mix(Rgb{126, 196, 128}, Rgb{98, 170, 104}, (y - 230) / 200.0); });
}

// A grassy ledge whose top surface is row `top`; thickness `depth`.
void drawLedge(Canvas& c, int top, int depth, std::uint32_t seed) {
  // The bumps add up to at most ±7 px, so the box runs to bottom+8 to hold them. The gradient
  // spans depth+8 for the same reason.
  const double bottom = top + depth;
  // Dirt face with a bumpy underside.
  c.fill({0, static_cast<double>(top), kScreenWidth, bottom + 8},
         [=](double x, double y) { return y >= top && y < bottom + 4 * std::sin(x * 0.09) + 3 * std::sin(x * 0.23); },
         [=](double, double y) { return mix(kDirt, kDirtDark, (y - top) / (depth + 8.0)); });
  // 40 pebbles between top+11 and bottom-3. That keeps them below the grass band, whose lower edge
  // reaches at most top+10.5.
  Random rng(seed);
  for (int i = 0; i < 40; ++i) {
    const double x = rng.range(0, kScreenWidth), y = rng.range(top + 11.0, bottom - 3.0);
    fillEllipse(c, x, y, rng.range(2.0, 4.0), rng.range(1.2, 2.2), Rgb{142, 94, 62});
  }
  // Grass layer with a scalloped lower edge; the top row is exactly `top`.
  c.fill({0, static_cast<double>(top), kScreenWidth, top + 12.0},
         [=](double x, double y) { return y >= top && y < top + 8 + 2.5 * std::cos(x * 0.33); },
         [=](double, double y) { return mix(kGrass, kGrassDark, (y - top) / 10.0); });
  // A 2-row highlight, so the ground-line row itself is always the light grass colour.
  c.fill({0, static_cast<double>(top), kScreenWidth, top + 2.0}, [=](double, double y) { return y >= top && y < top + 2; },
         kGrassLight);
}

// Scatters count flowers with x in [x0, x1] and y 14 to 100 rows below top. Each one picks one of
// four petal colours.
void drawFlowers(Canvas& c, int top, std::uint32_t seed, double x0, double x1, int count) {
  Random rng(seed);
  const Rgb petals[] = {{255, 120, 150}, {255, 214, 80}, {190, 140, 255}, {255, 255, 255}};
  for (int i = 0; i < count; ++i) {
    const double x = rng.range(x0, x1), y = top + rng.range(14.0, 100.0);
    const Rgb p = petals[rng.next() % 4];
    for (int k = 0; k < 5; ++k) {
      // 1.2566 is a fifth of a full turn, so the five petals sit 72° apart at radius 2.6.
      const double a = k * 1.2566;
      fillEllipse(c, x + 2.6 * std::cos(a), y + 2.6 * std::sin(a), 1.9, 1.9, p);
    }
    fillEllipse(c, x, y, 1.5, 1.5, Rgb{250, 180, 40});
  }
}

// The plate reaches 8 px past each side of the rocket's width. Its top sits on kGroundTop.
void drawLaunchPad(Canvas& c) {
  const double x0 = kRocketLeft - 8, x1 = kRocketLeft + kRocketWidth + 8;
  const double top = kGroundTop;
  // Steel plate set into the ledge, with hazard stripes on its edge.
  fillRoundRect(c, x0, top, x1, top + 12, 2.0, Rgb{70, 74, 90});
  fillRoundRect(c, x0 + 1, top, x1 - 1, top + 5, 1.5, Rgb{176, 182, 198});
  c.fill({x0 + 1, top + 5, x1 - 1, top + 11},
         [=](double x, double y) { return x > x0 + 1 && x < x1 - 1 && y >= top + 5.5 && y < top + 11; },
         [](double x, double y) {
           // x+y makes 45° bands, 5 px on and 5 off. Adding 400 keeps the fmod argument positive.
           return std::fmod(x + y + 400.0, 10.0) < 5.0 ? Rgb{250, 204, 40} : Rgb{56, 52, 60};
         });
  // Gantry tower to the left of the rocket.
  const double gx0 = 14, gx1 = 32, gtop = 96;
  const Rgb steel{214, 96, 70}, steelDark{120, 50, 44};
  // Each post is painted dark at 4 px wide, then bright at 2 px, so it looks outlined.
  for (double gx : {gx0, gx1}) fillRoundRect(c, gx - 2, gtop, gx + 2, top, 1.0, steelDark);
  for (double gx : {gx0, gx1}) fillRoundRect(c, gx - 1, gtop, gx + 1, top, 0.5, steel);
  // One X brace and one rung every 14 px, from gtop+6 down to just above the ground.
  for (double y = gtop + 6; y < top - 4; y += 14) {
    strokePath(c, {{gx0, y}, {gx1, y + 14}}, 0.9, steel);
    strokePath(c, {{gx1, y}, {gx0, y + 14}}, 0.9, steel);
    strokePath(c, {{gx0, y}, {gx1, y}}, 1.0, steelDark);
  }
  // Platform cap on top of the posts, with a red light above its middle.
  fillRoundRect(c, gx0 - 5, gtop - 4, gx1 + 5, gtop + 1, 1.5, steelDark);
  fillEllipse(c, (gx0 + gx1) / 2, gtop - 8, 3, 3, Rgb{255, 80, 80});
  // Arm reaching toward the rocket.
  fillRoundRect(c, gx1, 150, kRocketLeft + 4, 154, 1.0, steelDark);
}

// The pole runs from 2 px inside the cage's bottom edge (119+55=174) down to the ground. Each part
// is drawn dark, then smaller in brass.
void drawCageStand(Canvas& c) {
  const double cx = kCageCentreX;
  const double cageBottom = kCageCentreY + kCageHeight / 2.0;
  fillRoundRect(c, cx - 3.5, cageBottom - 2, cx + 3.5, kGroundTop + 1, 2.0, Rgb{128, 82, 24});
  fillRoundRect(c, cx - 2, cageBottom - 2, cx + 1, kGroundTop, 1.0, Rgb{232, 180, 64});
  fillEllipse(c, cx, kGroundTop, 15, 4, Rgb{128, 82, 24});
  fillEllipse(c, cx, kGroundTop - 0.5, 13, 2.8, Rgb{232, 180, 64});
}

}  // namespace

// The clouds go before the hills so that the hills can cover their lower parts.
Image background() {
  Canvas c(kScreenWidth, kScreenHeight, false);
  drawSky(c);
  drawCloud(c, 120, 62, 1.0);
  drawCloud(c, 420, 40, 0.8);
  drawCloud(c, 610, 150, 0.7);
  drawCloud(c, 210, 140, 0.6);
  drawHills(c);
  drawLedge(c, kGroundLines[0], 22, 11);
  drawLedge(c, kGroundLines[1], 22, 22);
  // The lowest ledge is 480-369=111 px deep, so it reaches the bottom of the screen.
  drawLedge(c, kGroundLines[2], kScreenHeight - kGroundLines[2], 33);
  // The lowest ground is a meadow rather than a bare ledge.
  c.fill({0, kGroundLines[2] + 6.0, kScreenWidth, kScreenHeight},
         [](double x, double y) { return y >= kGroundLines[2] + 7 + 2.5 * std::cos(x * 0.33); },
         [](double, double y) { return mix(Rgb{92, 172, 70}, Rgb{70, 140, 60}, (y - kGroundLines[2]) / 111.0); });
  drawFlowers(c, kGroundLines[2], 44, 10, 630, 26);
  drawLaunchPad(c);
  drawCageStand(c);
  // drawCage takes a top-left corner, so half the cage's size is taken off the centre.
  drawCage(c, kCageCentreX - kCageWidth / 2, kCageCentreY - kCageHeight / 2);
  return c.finish();
}

}  // namespace datagen
