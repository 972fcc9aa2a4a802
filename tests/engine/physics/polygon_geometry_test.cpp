/*
 * Checks how outlines are cut into convex pieces, which outlines are refused, and how a hull is
 * built from loose points. The helpers at the top make test shapes and measure turns, and the
 * tables feed one outline per row to the same checks. Nothing is compared with a fixed list of
 * pieces, so the cutting method may change as long as the pieces keep the rules.
 */
#include "engine/physics/polygon_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Twice the signed area of the triangle o, a, b: positive for a left turn, 0 on a straight line.
// For (0, 0), (1, 0), (1, 1) it is 1 * 1 - 0 * 1 = 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Tips at radius 2 alternate with notches at 0.8, counterclockwise. Star(5) gives 10 points 36
// degrees apart, and each notch is a corner that no convex piece can contain.
std::vector<Vec2> Star(int tips) {
  std::vector<Vec2> points;
  for (int i = 0; i < 2 * tips; ++i) {
    const float angle = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(tips);
    const float radius = i % 2 == 0 ? 2.0f : 0.8f;
    points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  return points;
}

std::vector<Vec2> Circle(int count) {
  std::vector<Vec2> points;
  for (int i = 0; i < count; ++i) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
    points.push_back({std::cos(angle), std::sin(angle)});
  }
  return points;
}

TEST(PolygonGeometry, DecomposesIntoSmallConvexPiecesOfTheSameArea) {
  struct Row {
    const char* name;
    std::vector<Vec2> outline;
    // An upper bound, not the exact count. The 20-gon holds 18 triangles and a piece of 8 corners
    // at most 6, so 3 pieces are the least possible, and its row allows 5.
    std::size_t maxPieces;
  };
  const std::vector<Vec2> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
  const Row rows[] = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
      {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
      {"convex 20-gon", Circle(20), 5},
      {"L shape", ell, 2},
      {"clockwise L shape", {ell.rbegin(), ell.rend()}, 2},
      {"five-pointed star", Star(5), 8},
      {"repeated and straight points", {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 2}, {2, 2}, {0, 2}}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::vector<Vec2>> pieces;
    std::string error;
    ASSERT_TRUE(polygon::DecomposeConvex(row.outline, 8, pieces, error)) << error;
    EXPECT_LE(pieces.size(), row.maxPieces);
    float area = 0;
    for (const auto& piece : pieces) {
      ASSERT_GE(piece.size(), 3u);
      ASSERT_LE(piece.size(), 8u);
      for (std::size_t i = 0; i < piece.size(); ++i) {
        // The indices wrap round, so the corners at the seam are tested too. The small negative
        // bound lets straight corners and rounding pass.
        EXPECT_GE(Cross(piece[i], piece[(i + 1) % piece.size()], piece[(i + 2) % piece.size()]), -1e-5f);
      }
      area += polygon::TwiceSignedArea(piece);
    }
    // Pieces run counterclockwise, so their areas add up as positive numbers, while a clockwise
    // outline has a negative area and needs fabs. The L shape gives 8 either way.
    EXPECT_NEAR(area, std::fabs(polygon::TwiceSignedArea(row.outline)), 1e-4f);
  }
}

TEST(PolygonGeometry, RefusesOutlinesThatAreNoShape) {
  struct Row {
    const char* name;
    std::vector<Vec2> outline;
    const char* error;
  };
  // The bow tie's signed area is also 0, since its two halves cancel, yet the crossing is what
  // must be reported.
  const Row rows[] = {
      {"two points", {{0, 0}, {1, 0}}, "has 2 points"},
      {"all on a line", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, "encloses no area"},
      {"one point repeated", {{1, 1}, {1, 1}, {1, 1}}, "encloses no area"},
      {"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, "cross each other"},
      {"not a number", {{0, 0}, {1, 0}, {std::nanf(""), 1}}, "not a finite number"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::vector<Vec2>> pieces;
    std::string error;
    EXPECT_FALSE(polygon::DecomposeConvex(row.outline, 8, pieces, error));
    EXPECT_NE(error.find(row.error), std::string::npos) << error;
    EXPECT_TRUE(pieces.empty());
  }
}

TEST(PolygonGeometry, ConvexHullWeldsAndDropsInnerPoints) {
  const std::vector<Vec2> hull =
      polygon::ConvexHull({{0, 0}, {1, 0}, {1.0001f, 0}, {0.5f, 0.5f}, {1, 1}, {0, 1}, {0.5f, 0}}, 0.001f);
  // (1, 0) and (1.0001, 0) lie closer than the weld distance of 0.001 and become one corner; (0.5,
  // 0.5) is inside and (0.5, 0) lies on an edge. Four corners are left.
  EXPECT_EQ(hull.size(), 4u);
  // Keeping (1.0001, 0) instead of (1, 0) would give about 2.0001 and fail.
  EXPECT_FLOAT_EQ(polygon::TwiceSignedArea(hull), 2.0f);
}

}  // namespace
}  // namespace engine
