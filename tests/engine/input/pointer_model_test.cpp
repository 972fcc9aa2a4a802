/*
 * Feeds mouse and touch events into a PointerModel and checks what its queries report once
 * BeginFrame has run. Events wait until BeginFrame applies them in arrival order, and the edge
 * queries then describe that one frame. So each test sends input, calls BeginFrame and reads the
 * state after it.
 */
#include "engine/input/pointer_model.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PointerModel, PressAndReleaseBetweenTwoFramesAreBothSeenInOrder) {
  PointerModel model;
  model.MouseDown({10, 20});
  model.MouseMove({15, 20});
  model.MouseUp({30, 20});
  EXPECT_FALSE(model.PrimaryWentDown());  // nothing applies before the frame
  model.BeginFrame();
  EXPECT_TRUE(model.PrimaryWentDown());
  EXPECT_TRUE(model.PrimaryWentUp());
  EXPECT_FALSE(model.IsPrimaryDown());
  ASSERT_EQ(model.PrimaryEdges().size(), 2u);
  EXPECT_TRUE(model.PrimaryEdges()[0].down);
  EXPECT_EQ(model.PrimaryEdges()[0].position, (Vec2{10, 20}));
  EXPECT_EQ(model.PrimaryEdges()[1].position, (Vec2{30, 20}));
  EXPECT_EQ(model.PrimaryPosition(), (Vec2{30, 20}));
  model.BeginFrame();
  EXPECT_FALSE(model.PrimaryWentDown());
  EXPECT_FALSE(model.PrimaryWentUp());
}

TEST(PointerModel, TheFirstFingerIsPrimaryUntilItLifts) {
  PointerModel model;
  model.TouchDown(3, {1, 1});
  model.BeginFrame();
  EXPECT_EQ(model.PrimaryId(), 3);
  EXPECT_TRUE(model.IsPrimaryDown());

  model.TouchDown(4, {9, 9});  // a second finger is not primary
  model.TouchMove(3, {2, 1});
  model.BeginFrame();
  EXPECT_FALSE(model.PrimaryWentDown());
  EXPECT_EQ(model.PrimaryPosition(), (Vec2{2, 1}));
  EXPECT_EQ(model.TouchCount(), 2);

  // Lifting the second finger counts as an ended touch but makes no primary edge, because finger 3
  // still holds that role.
  model.TouchUp(4, {9, 9});
  model.BeginFrame();
  EXPECT_FALSE(model.PrimaryWentUp());
  EXPECT_TRUE(model.AnyTouchEnded());

  model.TouchUp(3, {2, 2});
  model.TouchDown(5, {7, 7});  // nothing else down: the new finger is primary
  model.BeginFrame();
  ASSERT_EQ(model.PrimaryEdges().size(), 2u);
  EXPECT_FALSE(model.PrimaryEdges()[0].down);
  EXPECT_TRUE(model.PrimaryEdges()[1].down);
  EXPECT_EQ(model.PrimaryId(), 5);
  EXPECT_EQ(model.Pointers().size(), 2u);  // finger 3 went up this frame, finger 5 is down
  model.BeginFrame();
  EXPECT_EQ(model.Pointers().size(), 1u);
  EXPECT_FALSE(model.AnyTouchEnded());
}

TEST(PointerModel, AFingerWhileTheMouseIsHeldIsNotPrimary) {
  PointerModel model;
  model.MouseDown({0, 0});
  model.TouchDown(0, {5, 5});
  // The mouse lifts while finger 0 stays down, yet the finger is not promoted: the two edges are
  // the mouse's own press and release, and the id remains kMouse.
  model.MouseUp({1, 0});
  model.BeginFrame();
  EXPECT_EQ(model.PrimaryId(), PointerModel::kMouse);
  EXPECT_EQ(model.PrimaryEdges().size(), 2u);
  EXPECT_EQ(model.TouchCount(), 1);
}

}  // namespace
}  // namespace engine
