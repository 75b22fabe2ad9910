/*
 * Draws the brass birdcage and the six hatching frames. drawCage paints the empty cage at any
 * offset: background() uses it on the play field, and cageFrame uses it on its own canvas at the
 * origin before laying the egg state for the frame number over it. Any other frame number gives
 * the empty cage. An Egg maps canvas points into unit coordinates turned about its bottom point.
 * inside() tests the shape and eggShade() colours it from those same coordinates, so a tilted egg
 * keeps its spots and light in place. Outlines come from filling the grown shape in ink and then
 * the true shape over it.
 */
#include "tools/datagen/art_cage.h"

#include <cmath>
#include <numbers>

#include "tools/datagen/random.h"
#include "tools/datagen/shapes.h"

namespace datagen {
namespace {

const Rgb kBrass{232, 180, 64};
const Rgb kBrassLight{255, 226, 130};
const Rgb kBrassDark{128, 82, 24};
const Rgb kInk{40, 28, 20};

constexpr double kDomeCy = 40.0;  // where the dome meets the straight bars
// The bars meet at kDomeCy - kDomeRy = 10 px below the cage's top.
constexpr double kDomeRy = 30.0;
// Half-spread of the bars: the outer ones stand at cx±37.
constexpr double kRx = 37.0;
// The straight bars start here, and so does the floor tray.
constexpr double kFloorY = 96.0;

// An egg that may be rotated by angle about its bottom point.
struct Egg {
  // By default the bottom of the egg is at 79+16.5 = 95.5, just above the floor at 96, centred in
  // the 90-wide cage.
  double cx = 45.0, cy = 79.0, rx = 13.0, ry = 16.5, angle = 0.0;
  // Local coordinates (u along width, v along height, -1..1) of a point.
  void local(double x, double y, double& u, double& v) const {
    // The pivot is at the bottom, so changing angle rocks the egg on the point it rests on.
    const double px = cx, py = cy + ry;  // pivot at the bottom
    // Rotating by -angle undoes the egg's tilt.
    const double ca = std::cos(-angle), sa = std::sin(-angle);
    const double dx = x - px, dy = y - py;
    const double lx = dx * ca - dy * sa, ly = dx * sa + dy * ca;
    u = lx / rx;
    // v is -1 at the top, 0 at the middle and 1 at the bottom point; u runs -1 to 1 across the
    // egg.
    v = (ly + ry) / ry;
  }
  bool inside(double x, double y, double grow = 0.0) const {
    double u, v;
    local(x, y, u, v);
    // The upper half is narrowed: at the very top (v=-1) the width factor is 0.88.
    const double k = v < 0 ? 1.0 + 0.12 * v : 1.0;  // narrower on top
    // grow is in pixels and is turned into unit terms, so the outline is about grow px thick all
    // round. For example, 1.3 with rx=13 gives gu=0.1.
    const double gu = grow / rx, gv = grow / ry;
    const double uu = u / (k + gu), vv = v / (1.0 + gv);
    return uu * uu + vv * vv <= 1.0;
  }
};

Rgb eggShade(const Egg& e, double x, double y) {
  double u, v;
  e.local(x, y, u, v);
  // Lighter toward the upper left. The centre gets 0.8, the top-left corner 1.38 (clamped to 1.05)
  // and the bottom-right corner 0.22 (clamped to 0.5).
  const double light = std::clamp(0.8 - 0.28 * u - 0.3 * v, 0.5, 1.05);
  Rgb base{255, 244, 220};
  // Pastel spots.
  const struct {
    double u, v, r;
    Rgb c;
  } spots[] = {{-0.45, -0.35, 0.22, {250, 170, 190}}, {0.4, 0.1, 0.26, {150, 200, 245}},
               {-0.2, 0.5, 0.2, {170, 225, 160}}, {0.25, -0.65, 0.17, {250, 210, 120}}};
  // Spots are tested in order, so where two overlap the later one wins.
  for (const auto& s : spots) {
    const double du = u - s.u, dv = v - s.v;
    if (du * du + dv * dv < s.r * s.r) base = s.c;
  }
  return scale(base, light);
}

void drawEgg(Canvas& c, const Egg& e, double ox, double oy) {
  // The box runs 22 px around the centre and down to 2 px below the bottom, enough for the egg
  // tilted and grown.
  const Box box{ox + e.cx - 22, oy + e.cy - 22, ox + e.cx + 22, oy + e.cy + e.ry + 2};
  // ox and oy are taken off to turn canvas points into cage coordinates.
  c.fill(box, [&](double x, double y) { return e.inside(x - ox, y - oy, 1.3); }, kInk);
  c.fill(box, [&](double x, double y) { return e.inside(x - ox, y - oy); },
         [&](double x, double y) { return eggShade(e, x - ox, y - oy); });
}

// A zigzag crack across the egg at relative height v0, in local coordinates.
std::vector<Pt> crackPath(const Egg& e, double v0, double ox, double oy, int teeth, double from = -0.9,
                          double to = 0.9) {
  std::vector<Pt> pts;
  // Turns by +angle, the inverse of local(), so the crack follows a tilted egg. teeth must be
  // positive.
  const double ca = std::cos(e.angle), sa = std::sin(e.angle);
  for (int i = 0; i <= teeth; ++i) {
    const double u = from + (to - from) * i / teeth;
    // Even and odd points sit 0.12 above and below v0, which makes the zigzag. For example,
    // teeth=8 gives 9 points with u stepping 0.225 from -0.9 to 0.9.
    const double v = v0 + (i % 2 == 0 ? -0.12 : 0.12);
    // The same top narrowing as inside(), so the crack ends stay on the shell.
    const double k = v < 0 ? 1.0 + 0.12 * v : 1.0;
    const double lx = u * e.rx * k, ly = v * e.ry - e.ry;
    pts.push_back({ox + e.cx + lx * ca - ly * sa, oy + e.cy + e.ry + lx * sa + ly * ca});
  }
  return pts;
}

// An eight-point star: four tips at r, with inner corners at 0.25r on the diagonals.
void sparkle(Canvas& c, double x, double y, double r, Rgb colour) {
  fillPolygon(c, {{x, y - r}, {x + r * 0.25, y - r * 0.25}, {x + r, y}, {x + r * 0.25, y + r * 0.25},
                  {x, y + r}, {x - r * 0.25, y + r * 0.25}, {x - r, y}, {x - r * 0.25, y - r * 0.25}},
              colour);
}

// Short beams of light fanning upwards from (x, y).
void rays(Canvas& c, double x, double y, double from, double to, Rgb colour) {
  for (int i = 0; i < 5; ++i) {
    // The angles go from 1.15π to 1.85π in five steps. With y pointing down, their sines are
    // negative, so every beam points upward.
    const double a = std::numbers::pi * (1.15 + 0.175 * i);
    fillCapsule(c, {x + from * std::cos(a), y + from * std::sin(a)}, {x + to * std::cos(a), y + to * std::sin(a)}, 1.3,
                colour);
  }
}

}  // namespace

void drawCage(Canvas& c, double ox, double oy) {
  const double cx = ox + kCageWidth / 2.0;
  // Hanging ring on top.
  strokePath(c, arcPath(cx, oy + 6.5, 4.5, 4.5, 0.0, 2.0 * std::numbers::pi, 24), 1.6, kBrassDark);
  strokePath(c, arcPath(cx, oy + 6.5, 4.5, 4.5, 0.0, 2.0 * std::numbers::pi, 24), 0.8, kBrass);
  fillEllipse(c, cx, oy + 12.0, 4.0, 2.5, kBrassDark);
  // Bars: straight below the dome's rim, curving together over the dome.
  constexpr int bars = 9;
  for (int i = 0; i < bars; ++i) {
    // For 9 bars, t runs -1, -0.75, … 1. The middle bar (t=0) is a straight vertical.
    const double t = -1.0 + 2.0 * i / (bars - 1);
    std::vector<Pt> path;
    for (int s = 0; s <= 16; ++s) {
      const double a = std::numbers::pi / 2.0 * s / 16.0;  // 0 at the rim, pi/2 at the top
      // Each bar follows a quarter ellipse of horizontal radius kRx*|t|, so every bar ends at (cx,
      // oy+10).
      path.push_back({cx + kRx * t * std::cos(a), oy + kDomeCy - kDomeRy * std::sin(a)});
    }
    // Prepending the floor point makes each path a straight run from the floor up to the rim, then
    // the curve over the dome.
    path.insert(path.begin(), Pt{cx + kRx * t, oy + kFloorY});
    strokePath(c, path, 1.6, kBrassDark);
    // Bar 2 alone gets the light brass, as a glint.
    strokePath(c, path, 0.8, i == 2 ? kBrassLight : kBrass);
  }
  // Rim bands.
  for (double y : {kDomeCy, 70.0}) {
    // Bands at the dome's rim (y=40) and lower on the bars at y=70.
    fillRoundRect(c, cx - kRx - 2, oy + y - 2.2, cx + kRx + 2, oy + y + 2.2, 2.0, kBrassDark);
    fillRoundRect(c, cx - kRx - 1, oy + y - 1.1, cx + kRx + 1, oy + y + 0.9, 1.0, kBrass);
  }
  // Floor tray.
  fillRoundRect(c, ox + 3, oy + kFloorY - 1, ox + kCageWidth - 3, oy + kCageHeight - 1, 4.0, kBrassDark);
  // The tray fades from light to normal brass over 11 px below the floor line.
  c.fill({ox + 5, oy + kFloorY, ox + kCageWidth - 5, oy + kCageHeight - 3},
         [=](double x, double y) {
           return x >= ox + 5 && x <= ox + kCageWidth - 5 && y >= oy + kFloorY + 0.5 && y <= oy + kCageHeight - 3;
         },
         [=](double, double y) { return mix(kBrassLight, kBrass, (y - oy - kFloorY) / 11.0); });
  strokePath(c, {{ox + 10, oy + kFloorY + 6.5}, {ox + kCageWidth - 10, oy + kFloorY + 6.5}}, 0.6, kBrassDark);
}

// Frames: 1 plain egg; 2 and 3 tilted opposite ways with wobble marks on the side it leans from,
// and 3 has a short crack; 4 a full crack with a branch and a sparkle; 5 the top lifting off; 6 an
// open cup.
Image cageFrame(int frame) {
  Canvas c(kCageWidth, kCageHeight, true);
  drawCage(c, 0, 0);
  Egg egg;
  const Rgb crack{90, 60, 40};
  const Rgb glow{255, 250, 190};
  switch (frame) {
    case 1:
      drawEgg(c, egg, 0, 0);
      break;
    case 2:
      egg.angle = -0.2;
      drawEgg(c, egg, 0, 0);
      strokePath(c, {{22, 68}, {19, 72}}, 0.9, kInk);
      strokePath(c, {{23, 76}, {19, 79}}, 0.9, kInk);
      break;
    case 3:
      egg.angle = 0.2;
      drawEgg(c, egg, 0, 0);
      strokePath(c, crackPath(egg, -0.25, 0, 0, 4, -0.7, 0.3), 0.7, crack);
      strokePath(c, {{68, 68}, {71, 72}}, 0.9, kInk);
      strokePath(c, {{67, 76}, {71, 79}}, 0.9, kInk);
      break;
    case 4:
      drawEgg(c, egg, 0, 0);
      strokePath(c, crackPath(egg, -0.2, 0, 0, 8), 0.75, crack);
      strokePath(c, {{40, 71}, {38, 66}, {41, 62}}, 0.6, crack);
      sparkle(c, 45, 55, 3.5, glow);
      break;
    case 5: {
      // The top of the shell lifts off; light spills out.
      rays(c, 45, 72, 14, 24, glow);
      Egg bottom = egg;
      // The ink pass uses the line at 74 and the shell pass uses 75. That leaves a 1 px dark edge
      // along the break, which waves by ±2 px.
      c.fill({20, 62, 70, 97},
             [&](double x, double y) { return bottom.inside(x, y, 1.3) && y > 74 - 2.0 * std::cos(x * 1.4); }, kInk);
      c.fill({20, 62, 70, 97}, [&](double x, double y) { return bottom.inside(x, y) && y > 75 - 2.0 * std::cos(x * 1.4); },
             [&](double x, double y) { return eggShade(bottom, x, y); });
      Egg top = egg;
      // The top piece is raised 13 px and tipped, and only its part above v≈-0.3 (waved by the
      // cosine) is kept.
      top.cy -= 13;
      top.angle = -0.35;
      c.fill({18, 30, 72, 72},
             [&](double x, double y) {
               double u, v;
               top.local(x, y, u, v);
               return top.inside(x, y, 1.3) && v < -0.25 + 0.12 * std::cos(u * 9.0);
             },
             kInk);
      c.fill({18, 30, 72, 72},
             [&](double x, double y) {
               double u, v;
               top.local(x, y, u, v);
               return top.inside(x, y) && v < -0.3 + 0.12 * std::cos(u * 9.0);
             },
             [&](double x, double y) { return eggShade(top, x, y); });
      sparkle(c, 26, 58, 4.0, glow);
      sparkle(c, 66, 52, 3.0, glow);
      sparkle(c, 58, 70, 2.5, glow);
      break;
    }
    case 6: {
      // Open shell: the bottom half stays as a cup, the top has flown off.
      rays(c, 45, 78, 16, 30, glow);
      Egg bottom = egg;
      // The same cup as in frame 5, cut 6 px lower, because the top has gone.
      c.fill({20, 62, 70, 97},
             [&](double x, double y) { return bottom.inside(x, y, 1.3) && y > 80 - 2.0 * std::cos(x * 1.4); }, kInk);
      c.fill({20, 62, 70, 97}, [&](double x, double y) { return bottom.inside(x, y) && y > 81 - 2.0 * std::cos(x * 1.4); },
             [&](double x, double y) { return eggShade(bottom, x, y); });
      // The inside of the cup shows above its jagged rim.
      fillEllipse(c, 45, 81.5, 10.5, 2.6, Rgb{230, 205, 165});
      // A fixed seed, so the six sparkles land in the same places on every run.
      Random rng(0x5EA5u);
      for (int i = 0; i < 6; ++i) sparkle(c, rng.range(18, 72), rng.range(46, 74), rng.range(2.0, 4.5), glow);
      break;
    }
    default:
      break;
  }
  return c.finish();
}

}  // namespace datagen
