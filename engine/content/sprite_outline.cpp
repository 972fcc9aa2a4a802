/*
 * Reduces the visible pixels of a rectangle to a small convex polygon. TraceConvexOutline gathers
 * corner points row by row, Hull wraps them and Simplify trims the result to the corner limit.
 * Simplify relies on the order Hull returns, in which neighbours in the vector are neighbours on
 * the outline.
 */
#include "engine/content/sprite_outline.h"

#include <algorithm>
#include <cmath>

#include "engine/content/sprite.h"

namespace engine {

namespace {

// Twice the signed area of the triangle o, a, b, positive for a counter-clockwise turn: (0,0),
// (1,0), (1,1) gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Andrew's monotone chain: the convex hull, counter-clockwise, without collinear points.
std::vector<Vec2> Hull(std::vector<Vec2> points) {
  // The chain needs points ordered by x, then y; this also puts equal points side by side for
  // unique.
  std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return {};
  std::vector<Vec2> hull(2 * points.size());
  std::size_t k = 0;
  for (const Vec2 p : points) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  // The way back starts at the second-to-last point, as the last one already ends the lower chain;
  // the bound keeps that chain from being popped.
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The way back ends on the starting point, which is dropped as a duplicate.
  hull.resize(k - 1);
  return hull;
}

// Leaves out, one at a time, the corner whose triangle with its neighbours is smallest: a convex
// outline stays convex and loses the least area.
void Simplify(std::vector<Vec2>& outline, std::size_t maxPoints) {
  maxPoints = std::max<std::size_t>(maxPoints, 3);
  while (outline.size() > maxPoints) {
    std::size_t smallest = 0;
    float smallestArea = INFINITY;
    for (std::size_t i = 0; i < outline.size(); ++i) {
      // Adding the size first keeps the unsigned index from wrapping at i = 0.
      const Vec2 before = outline[(i + outline.size() - 1) % outline.size()];
      const Vec2 after = outline[(i + 1) % outline.size()];
      const float area = std::fabs(Cross(before, outline[i], after));
      if (area < smallestArea) {
        smallestArea = area;
        smallest = i;
      }
    }
    outline.erase(outline.begin() + static_cast<std::ptrdiff_t>(smallest));
  }
}

}  // namespace

std::vector<Vec2> TraceConvexOutline(const std::vector<std::uint8_t>& rgba, int width, int height, const SpriteRect& rect,
                                     std::size_t maxPoints) {
  // Rounds outwards so that partly covered pixels count: x 10.5 and width 4 give columns 10 to 14,
  // and a left corner may then lie at -0.5.
  const int x0 = std::max(0, static_cast<int>(std::floor(rect.x)));
  const int x1 = std::min(width, static_cast<int>(std::ceil(rect.x + rect.width)));
  const int y0 = std::max(0, static_cast<int>(std::floor(rect.y)));
  const int y1 = std::min(height, static_cast<int>(std::ceil(rect.y + rect.height)));
  if (x0 >= x1 || y0 >= y1 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) return {};
  // The outer corners of the first and last visible pixel of every row are all the hull needs.
  std::vector<Vec2> corners;
  for (int y = y0; y < y1; ++y) {
    // Rows are stored from the top while y counts from the bottom: with height 4, y 0 reads row 3.
    const std::size_t row = static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width);
    const auto visible = [&](int x) { return rgba[(row + static_cast<std::size_t>(x)) * 4 + 3] != 0; };
    int first = x0;
    while (first < x1 && !visible(first)) ++first;
    if (first == x1) continue;
    // Needs no bound, since the pixel at first is known to be visible.
    int last = x1 - 1;
    while (!visible(last)) --last;
    const float bottom = static_cast<float>(y) - rect.y, top = bottom + 1;
    const float left = static_cast<float>(first) - rect.x, right = static_cast<float>(last + 1) - rect.x;
    corners.insert(corners.end(), {{left, bottom}, {left, top}, {right, bottom}, {right, top}});
  }
  std::vector<Vec2> outline = Hull(std::move(corners));
  Simplify(outline, maxPoints);
  return outline;
}

}  // namespace engine
