/*
 * Paints the creature's parts as separate images: a body in greys, five kinds of eyes, an open
 * mouth and pattern masks 2 to 8 in the body's 64x56 frame. insideBody gives the pear-shaped
 * outline, and bodyShade lights it as if it were a dome. The masks start from a white canvas and
 * paint black only where the second colour belongs, so numbers outside 2 to 8 come out all white.
 */
#include "tools/datagen/art_creature.h"

#include <cmath>
#include <tuple>

#include "tools/datagen/canvas.h"
#include "tools/datagen/random.h"
#include "tools/datagen/shapes.h"

namespace datagen {
namespace {

// Centre (32, 28.5). A half-width of 30 leaves 2 px each side, and the half-height of 25.5 spans
// rows 3 to 54.
constexpr double kCx = kBodyWidth / 2.0;
constexpr double kCy = kBodyHeight / 2.0 + 0.5;
constexpr double kRx = 30.0;
constexpr double kRy = 25.5;

// The 2.6 exponent makes the sides fuller than an ellipse, and 1+0.07v widens the lower half. For
// example, at v=0.5 the half-width is 30*1.035*√(1-0.165) ≈ 28.4, and at v=-0.5 it is about 26.5.
// inset shrinks both radii.
bool insideBody(double x, double y, double inset = 0.0) {
  const double v = (y - kCy) / (kRy - inset);
  if (v <= -1.0 || v >= 1.0) return false;
  const double half = (kRx - inset) * (1.0 + 0.07 * v) * std::sqrt(1.0 - std::pow(std::abs(v), 2.6));
  return std::abs(x - kCx) <= half;
}

Rgb grey(double g) {
  const std::uint8_t v = toByte(g);
  return {v, v, v};
}

// Soft light from the upper left, a glossy highlight, a darker underside.
double bodyShade(double x, double y) {
  // Treats the body as a dome, with z from u and v, and lights it from the upper left and front.
  // At the centre the Lambert term is 0.66, so g ≈ 198.
  const double u = (x - kCx) / kRx, v = (y - kCy) / kRy;
  const double z = std::sqrt(std::max(0.0, 1.0 - u * u - v * v));
  const double lx = -0.45, ly = -0.6, lz = 0.66;
  const double lambert = std::max(0.0, u * lx + v * ly + z * lz);
  double g = 120.0 + 118.0 * lambert;
  const double hx = u + 0.42, hy = v + 0.5;
  // Gaussian shine of up to +40 centred at u=-0.42, v=-0.5. It is near 0 at the centre.
  g += 40.0 * std::exp(-(hx * hx + hy * hy) / 0.035);
  // Below v=0.55 the underside darkens, by up to 27 at the bottom.
  if (v > 0.55) g -= (v - 0.55) * 60.0;
  return std::clamp(g, 84.0, 252.0);
}

const Rgb kInk{20, 20, 30};
const Rgb kWhite{250, 250, 255};

}  // namespace

Image creatureBody() {
  Canvas c(kBodyWidth, kBodyHeight, true);
  // Outline: a darker rim, tinted along with the body.
  c.fill({0, 0, kBodyWidth, kBodyHeight}, [](double x, double y) { return insideBody(x, y); }, grey(72));
  c.fill({0, 0, kBodyWidth, kBodyHeight}, [](double x, double y) { return insideBody(x, y, 1.6); },
         [](double x, double y) { return grey(bodyShade(x, y)); });
  // Little feet peeking out at the bottom.
  for (double fx : {kCx - 12.0, kCx + 12.0}) {
    // Each foot is a dark ellipse with a smaller, lighter one over it.
    fillEllipse(c, fx, 52.2, 7.5, 3.6, grey(72));
    fillEllipse(c, fx, 52.0, 6.0, 2.4, grey(150));
  }
  // A small resting smile; the open mouth covers it when the creature talks.
  strokePath(c, arcPath(kCx, 36.0, 4.0, 2.6, 0.35, 2.79, 12), 0.75, grey(64));
  // Cheek blush: a slightly darker soft patch either side of the smile.
  for (double bx : {kCx - 15.0, kCx + 15.0})
    c.fill({bx - 5, 32, bx + 5, 39},
           [bx](double x, double y) {
             const double u = (x - bx) / 4.5, v = (y - 35.5) / 2.6;
             return u * u + v * v <= 1.0;
           },
           [&c](double x, double y) {
             // Reads back the body already painted and darkens it by 12%, so it must follow the
             // body fills. Using p.g alone works because every pixel here is grey.
             const Rgb p = c.get(static_cast<int>(x), static_cast<int>(y));
             return grey(p.g * 0.88);
           });
  return c.finish();
}

Image creatureEyes(EyeLook look) {
  constexpr int w = 40, h = 22;
  Canvas c(w, h, true);
  const double cy = h / 2.0;
  // Eyes centred at x=11 and x=29 on the 40x22 canvas.
  for (double ex : {w / 2.0 - 9.0, w / 2.0 + 9.0}) {
    if (look == EyeLook::Closed) {
      // Happy closed eyes: a downward curve.
      strokePath(c, arcPath(ex, cy - 1.0, 4.6, 3.6, 0.25, 2.89, 16), 1.1, kInk);
      continue;
    }
    if (look == EyeLook::Half) {
      // Only the lower half shows; the body shows through above the lid line.
      c.fill({ex - 7, cy - 1, ex + 7, cy + 8},
             [=](double x, double y) {
               const double u = (x - ex) / 6.0, v = (y - cy) / 7.5;
               return y >= cy - 0.5 && u * u + v * v <= 1.0;
             },
             kInk);
      c.fill({ex - 6, cy, ex + 6, cy + 7},
             [=](double x, double y) {
               const double u = (x - ex) / 4.8, v = (y - cy) / 6.2;
               return y >= cy + 1.0 && u * u + v * v <= 1.0;
             },
             kWhite);
      c.fill({ex - 4, cy, ex + 4, cy + 5},
             [=](double x, double y) {
               const double u = (x - ex) / 2.8, v = (y - cy - 1.5) / 3.4;
               return y >= cy + 1.0 && u * u + v * v <= 1.0;
             },
             kInk);
      fillCapsule(c, {ex - 6.2, cy}, {ex + 6.2, cy}, 1.0, kInk);
      continue;
    }
    // The pupil shifts 1.9 px toward the look direction, and the catch-light shifts with it.
    const double dx = look == EyeLook::Left ? -1.9 : look == EyeLook::Right ? 1.9 : 0.0;
    fillEllipse(c, ex, cy, 6.0, 7.5, kInk);
    fillEllipse(c, ex, cy, 4.8, 6.3, kWhite);
    fillEllipse(c, ex + dx, cy + 0.9, 2.9, 3.7, kInk);
    // The catch-light sits up and to the left on the pupil, matching the body's light.
    fillEllipse(c, ex + dx - 1.0, cy - 0.6, 1.0, 1.1, kWhite);
  }
  return c.finish();
}

Image creatureMouth() {
  constexpr int w = 16, h = 12;
  Canvas c(w, h, true);
  const double cx = w / 2.0, cy = h / 2.0;
  // Dark rim, red inside, then a pink tongue centred 2.2 px below the middle.
  fillEllipse(c, cx, cy, 5.6, 4.6, Rgb{60, 20, 28});
  fillEllipse(c, cx, cy, 4.4, 3.5, Rgb{130, 34, 48});
  c.fill({cx - 4, cy, cx + 4, cy + 4},
         [=](double x, double y) {
           const double u = (x - cx) / 3.2, v = (y - cy - 2.2) / 1.8;
           return u * u + v * v <= 1.0;
         },
         Rgb{240, 120, 140});
  return c.finish();
}

Image creatureMask(int number) {
  Canvas c(kBodyWidth, kBodyHeight, false, Rgb{255, 255, 255});
  const Rgb dark{0, 0, 0};
  const Box all{0, 0, kBodyWidth, kBodyHeight};
  switch (number) {
    case 2:  // spots
      for (auto [x, y, r] : {std::tuple{18.0, 15.0, 5.5}, {41.0, 9.0, 4.0}, {49.0, 30.0, 6.0},
                             {23.0, 40.0, 4.5}, {37.0, 46.0, 3.2}, {10.0, 30.0, 3.0}, {32.0, 27.0, 2.6}})
        fillEllipse(c, x, y, r, r * 0.9, dark);
      break;
    case 3:  // wavy stripes across the body
      c.fill(all,
             [](double x, double y) {
               const double w = y + 2.0 * std::sin(x * 0.35);
               // Bands with a period of 11 rows, 4 rows of them dark, waved by ±2 px. Adding 100
               // keeps the fmod argument positive where w dips below 0.
               return std::fmod(w + 100.0, 11.0) < 4.0;
             },
             dark);
      break;
    case 4:  // belly patch
      fillEllipse(c, kCx, 42.0, 16.0, 13.0, dark);
      break;
    case 5:  // cap over the top of the head
      c.fill(all, [](double x, double y) { return y < 11.0 + 2.2 * std::cos((x - kCx) * 0.55); }, dark);
      break;
    case 6:  // both sides darker, like mittens
      c.fill(all, [](double x, double y) { return std::abs(x - kCx) > 20.0 - 3.0 * std::sin(y * 0.2); }, dark);
      break;
    case 7:  // checks
      // Checks with 7.5 px cells, dark where the row and column counts add to an even number.
      c.fill(all, [](double x, double y) { return (static_cast<int>(x / 7.5) + static_cast<int>(y / 7.5)) % 2 == 0; },
             dark);
      break;
    case 8: {  // freckles, thicker on the cheeks
      Random rng(0xF4ECC1E5u);
      for (int i = 0; i < 46; ++i) {
        // Alternates sides: 23 freckles on the left (x 4 to 26) and 23 on the right (x 38 to 60).
        // The seed is fixed.
        const bool left = i % 2 == 0;
        const double x = left ? rng.range(4.0, 26.0) : rng.range(38.0, 60.0);
        const double y = rng.range(9.0, 48.0);
        fillEllipse(c, x, y, 1.3, 1.3, dark);
      }
      break;
    }
    default:
      break;
  }
  return c.finish();
}

}  // namespace datagen
