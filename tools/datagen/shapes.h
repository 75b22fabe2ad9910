// Inside-tests for the basic shapes, with their bounding boxes, and helpers
// that fill them on a canvas.
#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "tools/datagen/canvas.h"

namespace datagen {

struct Pt {
  double x, y;
};

// Gives the distance from the point to the nearest point on segment ab. t is the projection onto
// ab clamped to [0, 1], so points past an end are measured to that endpoint. A zero-length segment
// measures to a. For example, a=(0,0), b=(10,0), p=(15,3) gives t=1.5, clamped to 1, and a
// distance of √34 ≈ 5.83.
inline double segmentDistance(double px, double py, Pt a, Pt b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = a.x + t * dx - px, ey = a.y + t * dy - py;
  return std::sqrt(ex * ex + ey * ey);
}

// Even-odd test: each edge that a rightward ray from (x, y) crosses flips in. The strict y
// comparison skips horizontal edges, so the division never has a zero denominator. An empty
// polygon returns false.
inline bool insidePolygon(const std::vector<Pt>& poly, double x, double y) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Pt& a = poly[i];
    const Pt& b = poly[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// Reads poly[0] before the loop, so the vector must not be empty.
inline Box polygonBox(const std::vector<Pt>& poly) {
  Box b{poly[0].x, poly[0].y, poly[0].x, poly[0].y};
  for (const Pt& p : poly) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

template <class Paint>
void fillEllipse(Canvas& c, double cx, double cy, double rx, double ry, Paint paint) {
  c.fill({cx - rx, cy - ry, cx + rx, cy + ry},
         [=](double x, double y) {
           const double u = (x - cx) / rx, v = (y - cy) / ry;
           return u * u + v * v <= 1.0;
         },
         paint);
}

// A thick line with round ends.
template <class Paint>
void fillCapsule(Canvas& c, Pt a, Pt b, double r, Paint paint) {
  c.fill({std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r},
         [=](double x, double y) { return segmentDistance(x, y, a, b) <= r; }, paint);
}

// A thick polyline with round joints.
template <class Paint>
void strokePath(Canvas& c, const std::vector<Pt>& path, double r, Paint paint) {
  // Growing the path's box by r covers every round end and joint. A path with one point draws
  // nothing, because the segment loop starts at index 1.
  Box box = polygonBox(path);
  c.fill({box.x0 - r, box.y0 - r, box.x1 + r, box.y1 + r},
         [&path, r](double x, double y) {
           for (std::size_t i = 1; i < path.size(); ++i)
             if (segmentDistance(x, y, path[i - 1], path[i]) <= r) return true;
           return false;
         },
         paint);
}

template <class Paint>
void fillRoundRect(Canvas& c, double x0, double y0, double x1, double y1, double r, Paint paint) {
  c.fill({x0, y0, x1, y1},
         [=](double x, double y) {
           if (x < x0 || x > x1 || y < y0 || y > y1) return false;
           // dx and dy measure how far the point lies outside the rectangle shrunk by r, and both
           // are 0 along the straight edges. With r=4 and the corner at (0,0), the point (1,1)
           // gives 9+9=18 > 16, so it is cut off.
           const double dx = std::max({x0 + r - x, 0.0, x - (x1 - r)});
           const double dy = std::max({y0 + r - y, 0.0, y - (y1 - r)});
           return dx * dx + dy * dy <= r * r;
         },
         paint);
}

template <class Paint>
void fillPolygon(Canvas& c, const std::vector<Pt>& poly, Paint paint) {
  c.fill(polygonBox(poly), [&poly](double x, double y) { return insidePolygon(poly, x, y); }, paint);
}

// Points along an elliptical arc from angle a0 to a1 (radians, y down).
inline std::vector<Pt> arcPath(double cx, double cy, double rx, double ry, double a0, double a1, int steps = 24) {
  std::vector<Pt> pts;
  for (int i = 0; i <= steps; ++i) {
    // Produces steps+1 points, including both a0 and a1.
    const double a = a0 + (a1 - a0) * i / steps;
    pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return pts;
}

}  // namespace datagen
