/*
 * Draws the rocket and its three exhaust flames as keyed pictures on a Canvas. Each part is built
 * from inside-tests and paint functions, drawn back to front, so later shapes blend over or cover
 * earlier ones: fins, nozzle, hull outline and body, nose band, porthole, then the big window. The
 * hull is drawn twice through insideHull, first grown by 1.6 in ink and then at its true size,
 * which leaves a thin dark outline. Flames are four nested layers, each shorter and narrower than
 * the one before.
 */
#include "tools/datagen/art_rocket.h"

#include <cmath>

#include "tools/datagen/canvas.h"
#include "tools/datagen/shapes.h"

namespace datagen {
namespace {

constexpr double kCx = kRocketWidth / 2.0;
// With kRocketHeight 116 this is 58; the window rows below are placed from it.
constexpr double kCy = kRocketHeight / 2;  // integer half, as the game computes it
const Rgb kInk{30, 26, 48};
const Rgb kRed{232, 64, 72};
const Rgb kRedDark{160, 36, 52};

// Cylinder shading across the hull: bright left of centre, darker at the sides.
double hullLight(double x) {
  // u is 0 at x = 36, eight pixels left of centre, where the light peaks at 1.05; at the left edge
  // x = 10 the light is 1.05 - 0.45 * 0.4225, about 0.86; at x = 78, u = 1.05 and the value falls
  // below the 0.55 floor, so the clamp holds it there.
  const double u = (x - kCx + 8.0) / 40.0;
  return std::clamp(1.05 - 0.45 * u * u, 0.55, 1.05);
}

// grow widens every edge by the same amount, so a grown test minus the plain one is an outline of
// width grow. The straight part runs from x = 10 to 78, half-width 34, matching the nose ellipse's
// horizontal radius, so the two pieces meet without a step at y = 44; below y = 106 + grow nothing
// is inside.
bool insideHull(double x, double y, double grow) {
  const double left = 10.0 - grow, right = kRocketWidth - 10.0 + grow;
  if (y >= 44.0 && y <= 106.0 + grow) return x >= left && x <= right;
  if (y < 44.0) {  // nose: half an ellipse
    const double u = (x - kCx) / (34.0 + grow), v = (y - 44.0) / (42.0 + grow);
    return u * u + v * v <= 1.0;
  }
  return false;
}

}  // namespace

Image rocket() {
  Canvas c(kRocketWidth, kRocketHeight, true);
  const double w = kRocketWidth;
  // Fins behind the hull.
  for (int side : {-1, 1}) {
    // Mirrors a distance from the left edge for the right fin, so one list of points serves both
    // sides.
    auto fx = [&](double d) { return side < 0 ? d : w - d; };
    const std::vector<Pt> fin{{fx(14), 66}, {fx(1), 96}, {fx(1.5), 115}, {fx(16), 104}};
    const std::vector<Pt> inner{{fx(14), 70}, {fx(3.5), 96}, {fx(4), 111.5}, {fx(15), 101}};
    // The ink polygon is slightly larger than the red inner one, leaving a dark border; both sit
    // behind the hull, which is drawn afterwards over their inner edge.
    fillPolygon(c, fin, kInk);
    fillPolygon(c, inner, [](double, double y) { return mix(kRed, kRedDark, (y - 70.0) / 42.0); });
  }
  // Nozzle.
  fillPolygon(c, {{kCx - 13, 104}, {kCx + 13, 104}, {kCx + 17, 116}, {kCx - 17, 116}}, kInk);
  // The grey inset is shaded by the same cylinder light as the hull, so it looks round.
  fillPolygon(c, {{kCx - 11.5, 105}, {kCx + 11.5, 105}, {kCx + 14.5, 114.5}, {kCx - 14.5, 114.5}},
              [](double x, double) { return scale(Rgb{170, 176, 196}, hullLight(x)); });
  // Hull.
  c.fill({0, 0, w, 110}, [](double x, double y) { return insideHull(x, y, 1.6); }, kInk);
  // Above y = 24 the body is the red nose cap, below it off-white; the ink band drawn next covers
  // the seam between them.
  c.fill({0, 0, w, 110}, [](double x, double y) { return insideHull(x, y, 0.0); },
         [](double x, double y) {
           const Rgb body = y < 24.0 ? kRed : Rgb{246, 242, 236};
           return scale(body, hullLight(x));
         });
  // Band under the nose cap.
  c.fill({9, 23, w - 9, 26}, [](double x, double y) { return y >= 23.0 && y <= 25.5 && insideHull(x, y, 0.0); }, kInk);
  // Little nose porthole and rivets.
  fillEllipse(c, kCx, 36, 6.5, 6.5, kInk);
  // Glass inset 1.5 inside the ink ring of radius 6.5, then a small highlight offset up and left.
  fillEllipse(c, kCx, 36, 5.0, 5.0, Rgb{120, 200, 240});
  fillEllipse(c, kCx - 1.6, 34.4, 1.6, 1.6, Rgb{235, 250, 255});
  // Big window: the passenger shows here in flight.
  const double wx0 = kCx - 27, wx1 = kCx + 27, wy0 = kCy - 1, wy1 = kCy + 40;
  // Four nested rounded rectangles from the outside in: ink frame, dark rim, light rim, then the
  // glass. With kCx 44 and kCy 58 the glass spans x 17 to 71 and y 57 to 98.
  fillRoundRect(c, wx0 - 3.5, wy0 - 3.5, wx1 + 3.5, wy1 + 3.5, 9.0, kInk);
  fillRoundRect(c, wx0 - 2.5, wy0 - 2.5, wx1 + 2.5, wy1 + 2.5, 8.0, Rgb{96, 110, 150});
  fillRoundRect(c, wx0 - 1.2, wy0 - 1.2, wx1 + 1.2, wy1 + 1.2, 7.0, Rgb{160, 176, 210});
  fillRoundRect(c, wx0 + 0.5, wy0 + 0.5, wx1 - 0.5, wy1 - 0.5, 6.0, [=](double x, double y) {
    // The glass darkens from top to bottom. d grows along a diagonal, so the two ranges of d give
    // two slanted light streaks, one six pixels wide and one two.
    Rgb glass = mix(Rgb{150, 220, 250}, Rgb{70, 140, 210}, (y - wy0) / (wy1 - wy0));
    const double d = (x - wx0) + (y - wy0) * 0.8;
    if ((d > 8 && d < 14) || (d > 17 && d < 19)) glass = mix(glass, Rgb{240, 252, 255}, 0.6);
    return glass;
  });
  // Four small rivets, one at each corner of the window frame.
  for (double ry : {wy0 + 4.0, wy1 - 4.0})
    for (double rx : {wx0 - 0.6, wx1 + 0.6}) fillEllipse(c, rx, ry, 1.1, 1.1, Rgb{220, 226, 240});
  return c.finish();
}

// frame 1 to 3 picks a length and sideways drift; frame 1 is 44 long with no drift, frame 2 is 54
// and drifts right, frame 3 is 49 and drifts left.
Image exhaust(int frame) {
  constexpr int w = 40, h = 56;
  Canvas c(w, h, true);
  const double cx = w / 2.0;
  const double lengths[] = {44.0, 54.0, 49.0};
  const double wobble[] = {0.0, 1.2, -1.2};
  const double len = lengths[(frame - 1) % 3];
  const double wob = wobble[(frame - 1) % 3];
  // Flame layer: half-width shrinking from the nozzle to the tip.
  auto layer = [&](double width, double length, Rgb colour) {
    c.fill({0, 0, w, h},
           [=](double x, double y) {
             if (y > length) return false;
             const double t = y / length;
             // The width narrows toward the tip with sqrt(1 - t), and the sine term swells it up
             // to about a quarter in the middle; the centre drifts by wob * 3 * t * t, so it is
             // 3.6 pixels off at the tip for frames 2 and 3.
             const double half = width * std::sqrt(1.0 - t) * (1.0 + 0.25 * std::sin(t * 3.1));
             return std::abs(x - cx - wob * t * t * 3.0) <= half;
           },
           colour);
  };
  // Painted outer to inner: the red layer lands on empty pixels and is thresholded, and each
  // hotter, shorter core blends over what is already painted.
  layer(17.0, len, Rgb{232, 70, 40});
  layer(13.0, len * 0.8, Rgb{252, 150, 40});
  layer(8.5, len * 0.58, Rgb{255, 222, 80});
  layer(4.5, len * 0.35, Rgb{255, 252, 220});
  return c.finish();
}

}  // namespace datagen
