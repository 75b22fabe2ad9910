// A drawing surface for procedural art. Shapes are inside-tests sampled 4x4
// per pixel. Over a painted pixel the coverage blends (anti-aliasing inside
// the picture); over an empty pixel of a keyed picture it is thresholded, so
// no edge is blended into the transparent black.
#pragma once

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "tools/datagen/image.h"

namespace datagen {

struct Box {
  double x0, y0, x1, y1;
};

inline std::uint8_t toByte(double v) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

inline Rgb mix(Rgb a, Rgb b, double t) {
  return {toByte(a.r + (b.r - a.r) * t), toByte(a.g + (b.g - a.g) * t), toByte(a.b + (b.b - a.b) * t)};
}

inline Rgb scale(Rgb a, double k) { return {toByte(a.r * k), toByte(a.g * k), toByte(a.b * k)}; }

class Canvas {
 public:
  // keyed: starts empty (transparent black); otherwise starts painted with fill.
  Canvas(int w, int h, bool keyed, Rgb fill = {})
      : image_(w, h, fill), painted_(static_cast<std::size_t>(w) * h, keyed ? 0 : 1), keyed_(keyed) {}

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  bool painted(int x, int y) const { return painted_[index(x, y)] != 0; }
  Rgb get(int x, int y) const { return image_.at(x, y); }
  void set(int x, int y, Rgb c) {
    image_.at(x, y) = c;
    painted_[index(x, y)] = 1;
  }

  // inside(x, y) tests a point; paint(x, y) gives the colour at a pixel centre.
  template <class Inside, class Paint>
  void fill(Box box, Inside inside, Paint paint) {
    const int x0 = std::max(0, static_cast<int>(std::floor(box.x0)));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.y0)));
    const int x1 = std::min(width(), static_cast<int>(std::ceil(box.x1)) + 1);
    const int y1 = std::min(height(), static_cast<int>(std::ceil(box.y1)) + 1);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx)
            if (inside(x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0)) ++hits;
        if (hits == 0) continue;
        const Rgb colour = colourAt(paint, x + 0.5, y + 0.5);
        const std::size_t i = index(x, y);
        if (painted_[i]) {
          image_.pixels[i] = mix(image_.pixels[i], colour, hits / 16.0);
        } else if (hits >= 8) {
          image_.pixels[i] = colour;
          painted_[i] = 1;
        }
      }
    }
  }

  // Final picture; in a keyed picture every painted pixel stays visibly
  // non-black even after 5-6-5 packing, and every empty one is black.
  Image finish() const {
    Image out = image_;
    if (!keyed_) return out;
    for (std::size_t i = 0; i < out.pixels.size(); ++i) {
      Rgb& p = out.pixels[i];
      if (!painted_[i]) {
        p = {};
      } else if (p.r < 8 && p.g < 4 && p.b < 8) {
        p = {16, 16, 24};
      }
    }
    return out;
  }

 private:
  template <class Paint>
  static Rgb colourAt(const Paint& paint, double x, double y) {
    if constexpr (std::is_same_v<Paint, Rgb>) {
      return paint;
    } else {
      return paint(x, y);
    }
  }
  std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * image_.width + x; }

  Image image_;
  std::vector<std::uint8_t> painted_;
  bool keyed_;
};

}  // namespace datagen
