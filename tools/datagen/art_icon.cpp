#include "tools/datagen/art_icon.h"

#include <cmath>
#include <functional>

#include "tools/datagen/image.h"
#include "tools/datagen/shapes.h"

namespace datagen {
namespace {

// Shapes painted in order, later ones over earlier ones; each pixel is
// sampled 8 x 8 times, and the share of samples inside any shape is its alpha.
struct Layer {
  std::function<bool(double, double)> inside;
  std::function<Rgb(double, double)> paint;
};

RgbaImage render(int size, const std::vector<Layer>& layers) {
  constexpr int kSamples = 8;
  RgbaImage out{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4, 0)};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double r = 0, g = 0, b = 0;
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double px = x + (sx + 0.5) / kSamples, py = y + (sy + 0.5) / kSamples;
          for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
            if (!layer->inside(px, py)) continue;
            const Rgb c = layer->paint(px, py);
            r += c.r, g += c.g, b += c.b;
            ++hits;
            break;
          }
        }
      }
      if (hits == 0) continue;
      std::uint8_t* p = &out.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      p[0] = toByte(r / hits);
      p[1] = toByte(g / hits);
      p[2] = toByte(b / hits);
      p[3] = toByte(255.0 * hits / (kSamples * kSamples));
    }
  }
  return out;
}

Layer solid(std::function<bool(double, double)> inside, Rgb colour) {
  return {std::move(inside), [colour](double, double) { return colour; }};
}

Layer disc(double cx, double cy, double radius, Rgb colour) {
  return solid([=](double x, double y) { return std::hypot(x - cx, y - cy) <= radius; }, colour);
}

Layer ellipse(double cx, double cy, double rx, double ry, Rgb colour) {
  return solid([=](double x, double y) {
    const double u = (x - cx) / rx, v = (y - cy) / ry;
    return u * u + v * v <= 1.0;
  }, colour);
}

// The lower part of a circle's rim: a smile.
Layer smile(double cx, double cy, double radius, double halfWidth, Rgb colour) {
  return solid([=](double x, double y) {
    const double angle = std::atan2(y - cy, x - cx);
    if (angle < 0.5 || angle > M_PI - 0.5) return false;
    return std::abs(std::hypot(x - cx, y - cy) - radius) <= halfWidth;
  }, colour);
}

const Rgb kRim{47, 127, 79};
const Rgb kBody{111, 207, 143};
const Rgb kShine{160, 232, 184};
const Rgb kWhite{250, 250, 255};
const Rgb kPupil{32, 40, 48};
const Rgb kCheek{244, 154, 176};

// A slightly pear-shaped body, wider at the bottom, as the creatures are.
bool insideBlob(double x, double y, double cx, double cy, double rx, double ry) {
  const double v = (y - cy) / ry;
  if (v <= -1.0 || v >= 1.0) return false;
  const double half = rx * (1.0 + 0.07 * v) * std::sqrt(1.0 - std::pow(std::abs(v), 2.6));
  return std::abs(x - cx) <= half;
}

// An egg standing upright, narrower at the top.
bool insideEgg(double x, double y, double cx, double cy, double rx, double ry) {
  const double v = (y - cy) / ry;
  if (v <= -1.0 || v >= 1.0) return false;
  const double half = rx * std::sqrt(1.0 - v * v) * (1.0 + 0.16 * v);
  return std::abs(x - cx) <= half;
}

const Rgb kShell{246, 240, 222};
const Rgb kShellShine{255, 253, 246};

// A shape's place and size, and the width of its rim.
struct Outline {
  double cx, cy, rx, ry, rim;
};
// Its fill: lighter towards the upper left, the shine `up` above the middle
// and `spread` wide.
struct Shading {
  Rgb fill, shine;
  double up, spread;
};

// The shape in the rim colour, and inside it the shaded fill.
void addOutlined(std::vector<Layer>& layers, bool (*inside)(double, double, double, double, double, double),
                 Outline o, Shading shading) {
  layers.push_back(solid([=](double x, double y) { return inside(x, y, o.cx, o.cy, o.rx, o.ry); }, kRim));
  layers.push_back({[=](double x, double y) { return inside(x, y, o.cx, o.cy, o.rx - o.rim, o.ry - o.rim); },
                    [=](double x, double y) {
                      const double u = (x - o.cx) / o.rx + 0.35, v = (y - o.cy) / o.ry + shading.up;
                      return mix(shading.fill, shading.shine, std::exp(-(u * u + v * v) / shading.spread));
                    }});
}

}  // namespace

RgbaImage appIcon(int size) {
  const double s = size;
  // Small icons put their features on whole pixels so they stay sharp.
  auto at = [&](double unit) { return size <= 32 ? std::floor(unit * s) + 0.5 : unit * s; };
  const double cx = s / 2.0, cy = s * 0.54;
  const double rx = s * 0.47, ry = s * 0.43;
  const double rim = std::max(1.0, s * 0.035);
  std::vector<Layer> layers;
  addOutlined(layers, insideBlob, {cx, cy, rx, ry, rim}, {kBody, kShine, 0.45, 0.12});
  const double eyeY = at(0.47);
  const double eyeLeft = at(0.34), eyeRight = s - at(0.34);
  if (size <= 16) {
    // Two dark dots and nothing else: anything more turns to mud.
    for (double ex : {eyeLeft, eyeRight}) layers.push_back(disc(ex, eyeY, 1.5, kPupil));
    return render(size, layers);
  }
  const double eyeRadius = s * (size <= 32 ? 0.13 : 0.12);
  const double pupilRadius = eyeRadius * 0.6;
  for (double ex : {eyeLeft, eyeRight}) {
    layers.push_back(disc(ex, eyeY, eyeRadius + (size >= 48 ? rim * 0.8 : 0.0), kRim));
    layers.push_back(disc(ex, eyeY, eyeRadius, kWhite));
    layers.push_back(disc(ex + pupilRadius * 0.25, eyeY + pupilRadius * 0.3, pupilRadius, kPupil));
    if (size >= 32) layers.push_back(disc(ex + pupilRadius * 0.55, eyeY - pupilRadius * 0.05, std::max(0.9, pupilRadius * 0.3), kWhite));
  }
  const double smileWidth = std::max(0.75, s * 0.022);
  layers.push_back(smile(cx, at(0.58), s * 0.12, smileWidth, kRim));
  if (size >= 48) {
    for (double side : {-1.0, 1.0}) layers.push_back(ellipse(cx + side * s * 0.28, s * 0.71, s * 0.06, s * 0.035, kCheek));
  }
  return render(size, layers);
}

RgbaImage eggIcon(int size) {
  const double s = size;
  const double cx = s / 2.0, cy = s * 0.53;
  const double rx = s * 0.36, ry = s * 0.45;
  const double rim = std::max(1.0, s * 0.035);
  std::vector<Layer> layers;
  addOutlined(layers, insideEgg, {cx, cy, rx, ry, rim}, {kShell, kShellShine, 0.4, 0.1});
  // Speckles of the body colour; the small sizes keep only the big ones.
  struct Speckle {
    double x, y, radius;
  };
  const Speckle speckles[] = {{0.38, 0.62, 0.075}, {0.6, 0.48, 0.06}, {0.55, 0.76, 0.055}, {0.43, 0.36, 0.04},
                              {0.66, 0.65, 0.035}};
  const int kept = size <= 16 ? 2 : size <= 32 ? 3 : 5;
  for (int i = 0; i < kept; ++i) {
    const Speckle& speckle = speckles[i];
    layers.push_back(disc(speckle.x * s, speckle.y * s, std::max(1.2, speckle.radius * s), kBody));
  }
  return render(size, layers);
}

}  // namespace datagen
