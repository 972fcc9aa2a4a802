/*
 * Checks polygon outlines and splits them into convex pieces of limited size, and builds convex
 * hulls. DecomposeConvex cleans the outline, rejects crossing or flat ones, and turns the rest
 * counter-clockwise. A small convex outline is then kept whole; others are cut into triangles that
 * are merged again while they stay convex. In between, pieces are rings of indices into the
 * cleaned points, so shared edges can be matched exactly by index.
 */
#include "engine/physics/polygon_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine::polygon {

namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
// Twice the signed area of triangle o, a, b: positive when the path turns left at a. For (0,0),
// (1,0), (0,1) it is 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return Cross(a - o, b - o); }

float Extent(const std::vector<Vec2>& points) {
  // Reads the first point, so the list must not be empty.
  float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
  for (Vec2 p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return std::max(maxX - minX, maxY - minY);
}

// Drops points that repeat their predecessor and points on a straight line between their
// neighbours; both are common in traced outlines and would give zero-length or zero-angle edges.
std::vector<Vec2> Clean(std::vector<Vec2> points, float tolerance) {
  bool changed = true;
  // Removing a point gives its neighbours new neighbours, including one already checked, so passes
  // repeat until nothing changes.
  while (changed && points.size() >= 3) {
    changed = false;
    for (std::size_t i = 0; i < points.size() && points.size() >= 3; ++i) {
      const Vec2 prev = points[(i + points.size() - 1) % points.size()];
      const Vec2 cur = points[i];
      const Vec2 next = points[(i + 1) % points.size()];
      const bool repeated = (cur - prev).Length() <= tolerance;
      // The cross product grows with edge length, so the limit does too. Spikes that double back
      // along a line also give zero and are removed.
      const bool straight =
          std::fabs(Cross(prev, cur, next)) <= tolerance * ((cur - prev).Length() + (next - cur).Length());
      if (repeated || straight) {
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        // The next point has moved into this slot and must be looked at. At index 0 the unsigned
        // value wraps round, and the loop's increment brings it back to 0.
        --i;
      }
    }
  }
  return points;
}

bool SegmentsTouch(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const float d1 = Cross(c, d, a);
  const float d2 = Cross(c, d, b);
  const float d3 = Cross(a, b, c);
  const float d4 = Cross(a, b, d);
  // Each segment has its ends strictly on opposite sides of the other, which is a proper crossing.
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  auto onSegment = [](Vec2 p, Vec2 q, Vec2 r) {
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
           r.y <= std::max(p.y, q.y);
  };
  // A zero means an end lies on the other segment's line; the box test tells whether it is within
  // the segment. For (0,0)-(2,0) and (1,0)-(1,1), d3 is 0 and the point is in range, so they
  // touch.
  return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) || (d3 == 0 && onSegment(a, b, c)) ||
         (d4 == 0 && onSegment(a, b, d));
}

bool IsSimple(const std::vector<Vec2>& points) {
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      const bool adjacent = j == i + 1 || (i == 0 && j == n - 1);
      // Neighbouring edges share a corner and would always count as touching; the last edge is a
      // neighbour of the first.
      if (adjacent) continue;
      if (SegmentsTouch(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n])) return false;
    }
  }
  return true;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Expects a counter-clockwise triangle. Points on its border count as inside.
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

bool IsConvex(const std::vector<Vec2>& points, const std::vector<int>& ring, float tolerance) {
  const std::size_t n = ring.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = points[static_cast<std::size_t>(ring[(i + n - 1) % n])];
    const Vec2 b = points[static_cast<std::size_t>(ring[i])];
    const Vec2 c = points[static_cast<std::size_t>(ring[(i + 1) % n])];
    if (Cross(a, b, c) < -tolerance) return false;
  }
  return true;
}

// Ear clipping on a counter-clockwise outline: each round cuts off one corner whose triangle holds
// no other ring point, so n points give n - 2 triangles. An empty result means no corner could be
// cut.
std::vector<std::vector<int>> Triangulate(const std::vector<Vec2>& points) {
  std::vector<int> ring(points.size());
  for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
  std::vector<std::vector<int>> triangles;
  while (ring.size() > 3) {
    const std::size_t n = ring.size();
    std::size_t ear = n;
    for (std::size_t i = 0; i < n && ear == n; ++i) {
      const int ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
      const Vec2 a = points[static_cast<std::size_t>(ia)], b = points[static_cast<std::size_t>(ib)],
                 c = points[static_cast<std::size_t>(ic)];
      // A reflex or straight corner cannot be an ear.
      if (Cross(a, b, c) <= 0) continue;
      bool empty = true;
      for (int k : ring) {
        // The triangle's own corners lie on its border and would otherwise block each ear.
        if (k == ia || k == ib || k == ic) continue;
        if (InTriangle(points[static_cast<std::size_t>(k)], a, b, c)) {
          empty = false;
          break;
        }
      }
      if (empty) ear = i;
    }
    if (ear == n) {
      // Rounding can leave no clean ear in a valid outline; any convex corner will do then.
      for (std::size_t i = 0; i < n && ear == n; ++i) {
        if (Cross(points[static_cast<std::size_t>(ring[(i + n - 1) % n])], points[static_cast<std::size_t>(ring[i])],
                  points[static_cast<std::size_t>(ring[(i + 1) % n])]) > 0) {
          ear = i;
        }
      }
      if (ear == n) return {};
    }
    triangles.push_back({ring[(ear + n - 1) % n], ring[ear], ring[(ear + 1) % n]});
    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(ear));
  }
  triangles.push_back(ring);
  return triangles;
}

// Joins `a` and `b` across a shared edge; empty when they share none.
std::vector<int> JoinAcrossSharedEdge(const std::vector<int>& a, const std::vector<int>& b) {
  const std::size_t na = a.size(), nb = b.size();
  for (std::size_t i = 0; i < na; ++i) {
    const int from = a[i], to = a[(i + 1) % na];
    for (std::size_t j = 0; j < nb; ++j) {
      // Both rings run counter-clockwise, so a shared edge appears in opposite directions. Rings
      // 0,1,2 and 0,2,3 share 2-0 and join to 0,1,2,3.
      if (b[j] != to || b[(j + 1) % nb] != from) continue;
      // a runs ... from -> to ..., b runs ... to -> from ...; walk a from `to` round to `from`,
      // then b's vertices strictly between `from` and `to`.
      std::vector<int> joined;
      for (std::size_t k = 0; k < na; ++k) joined.push_back(a[(i + 1 + k) % na]);
      for (std::size_t k = 2; k < nb; ++k) joined.push_back(b[(j + k) % nb]);
      return joined;
    }
  }
  return {};
}

}  // namespace

float TwiceSignedArea(const std::vector<Vec2>& points) {
  float sum = 0;
  // Shoelace sum: positive for counter-clockwise outlines, 2 for a unit square.
  for (std::size_t i = 0; i < points.size(); ++i) sum += Cross(points[i], points[(i + 1) % points.size()]);
  return sum;
}

// Monotone chain: points sorted by x, then y, are walked forward for the lower side and back for
// the upper, dropping points that do not turn left. Points closer than `weld` to one already kept
// are dropped first. The result is counter-clockwise; fewer than three points can come back, for
// example the two ends of a straight line.
std::vector<Vec2> ConvexHull(const std::vector<Vec2>& points, float weld) {
  std::vector<Vec2> kept;
  for (Vec2 p : points) {
    const bool near = std::any_of(kept.begin(), kept.end(), [&](Vec2 k) { return (p - k).Length() < weld; });
    if (!near) kept.push_back(p);
  }
  if (kept.size() < 3) return kept;
  std::sort(kept.begin(), kept.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Vec2> hull(2 * kept.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], kept[i]) <= 0) --k;
    hull[k++] = kept[i];
  }
  // The rightmost point already ends the lower chain, so the walk starts one before it, and
  // `lower` stops the upper chain from popping points of the lower one.
  for (std::size_t i = kept.size() - 1, lower = k + 1; i > 0; --i) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], kept[i - 1]) <= 0) --k;
    hull[k++] = kept[i - 1];
  }
  // The walk back ends on the starting point, so the repeated last entry is cut.
  hull.resize(k - 1);
  return hull;
}

bool DecomposeConvex(const std::vector<Vec2>& outline, int maxVertices, std::vector<std::vector<Vec2>>& pieces,
                     std::string& error) {
  pieces.clear();
  for (Vec2 p : outline) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      error = "has a point that is not a finite number";
      return false;
    }
  }
  if (outline.size() < 3) {
    error = "has " + std::to_string(outline.size()) + " points; a polygon needs at least 3";
    return false;
  }
  const float extent = Extent(outline);
  // Scales with the outline, so tiny and huge polygons are judged alike: an extent of 100 gives
  // 0.0001.
  const float tolerance = extent * 1e-6f;
  std::vector<Vec2> points = Clean(outline, tolerance);
  if (points.size() >= 3 && !IsSimple(points)) {
    error = "has edges that cross each other";
    return false;
  }
  if (points.size() < 3 || std::fabs(TwiceSignedArea(points)) <= extent * extent * 1e-9f) {
    error = "encloses no area";
    return false;
  }
  // Triangulate and IsConvex take a left turn as convex, which holds only for counter-clockwise
  // order.
  if (TwiceSignedArea(points) < 0) std::reverse(points.begin(), points.end());

  std::vector<int> whole(points.size());
  for (std::size_t i = 0; i < whole.size(); ++i) whole[i] = static_cast<int>(i);
  std::vector<std::vector<int>> rings;
  // A convex outline with too many points is triangulated too, so that merging can build pieces
  // within the limit.
  if (IsConvex(points, whole, 0) && static_cast<int>(points.size()) <= maxVertices) {
    rings.push_back(whole);
  } else {
    rings = Triangulate(points);
    if (rings.empty()) {
      error = "cannot be split into convex pieces";
      return false;
    }
    // Hertel-Mehlhorn: join neighbouring pieces while the union stays convex and small enough.
    const float convexTolerance = tolerance * extent;
    bool joinedAny = true;
    while (joinedAny) {
      joinedAny = false;
      for (std::size_t a = 0; a < rings.size() && !joinedAny; ++a) {
        for (std::size_t b = a + 1; b < rings.size() && !joinedAny; ++b) {
          std::vector<int> joined = JoinAcrossSharedEdge(rings[a], rings[b]);
          if (joined.empty() || static_cast<int>(joined.size()) > maxVertices) continue;
          // The allowance is a length times a length because the cross product it is compared with
          // is an area.
          if (!IsConvex(points, joined, convexTolerance)) continue;
          rings[a] = std::move(joined);
          // Since b is greater than a, erasing it leaves a's index valid. The scan then starts
          // over, because the merged ring may now fit others.
          rings.erase(rings.begin() + static_cast<std::ptrdiff_t>(b));
          joinedAny = true;
        }
      }
    }
  }
  for (const auto& ring : rings) {
    std::vector<Vec2> piece;
    piece.reserve(ring.size());
    for (int index : ring) piece.push_back(points[static_cast<std::size_t>(index)]);
    pieces.push_back(std::move(piece));
  }
  return true;
}

}  // namespace engine::polygon
