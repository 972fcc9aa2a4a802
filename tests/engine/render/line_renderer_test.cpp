/*
 * Checks that a LineRenderer keeps to its point count: a bad index logs an error and a negative
 * count becomes zero.
 */
#include <gtest/gtest.h>

#include "engine/render/line_renderer.h"
#include "tests/engine/core/probe.h"

namespace engine {
namespace {

TEST(LineRenderer, PointsOutsideTheLineAreLoggedNotWritten) {
  testing::TestWorld test;
  LineRenderer& line = test.world.CreateObject("Cut").AddComponent<LineRenderer>();
  line.SetPositionCount(2);
  line.SetPosition(0, {1, 2, 0});
  line.SetPosition(1, {3, 4, 0});
  EXPECT_EQ(line.GetPosition(1), (Vec3{3, 4, 0}));

  line.SetPosition(2, {9, 9, 9});
  line.SetPosition(-1, {9, 9, 9});
  // A read outside the line gives a zero point and logs too, making three errors with the two
  // writes above.
  EXPECT_EQ(line.GetPosition(5), (Vec3{}));
  EXPECT_EQ(line.PositionCount(), 2);
  EXPECT_EQ(test.Count(LogType::Error), 3);

  line.SetPositionCount(-4);
  EXPECT_EQ(line.PositionCount(), 0);
}

}  // namespace
}  // namespace engine
