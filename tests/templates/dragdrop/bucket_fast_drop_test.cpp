// Drops of every speed: an item let go over a bucket is placed or springs back, never lost.
#include <gtest/gtest.h>

#include "engine/physics/rigid_body_2d.h"
#include "tests/templates/dragdrop/bucket_game.h"

namespace bucket_test {
namespace {

constexpr int kHoldFrames = 12;  // 0 … 12 frames between reaching the bucket and letting go
constexpr int kMaxDragFrames = 20;

// One stage: a row of apples along the top, the apple basket at the far right and a banana
// basket in the middle, wide enough apart that a one-frame drag jumps most of the screen.
json RowOfApples() {
  std::vector<json> items;
  for (int i = 0; i <= kHoldFrames; ++i) items.push_back(Item("Apple" + std::to_string(i), "apple", 1, -8.0f + 1.0f * i, 3.8f));
  return Scene(json::object(), {Stage(1, items,
                                      {Basket("Apples", 6.5f, -3, 100, {{"apple", 100}}),
                                       Basket("Bananas", -1, -3, 100, {{"banana", 100}})})});
}

struct Outcome {
  bool placed = false;
  bool atStart = false;
  bool still = false;
};

Outcome DropAndSettle(BucketGame& game, const std::string& item, const std::string& basket, int dragFrames, int hold) {
  const engine::Vec3 start = game.At(item).transform.Position();
  game.pointer.Press(engine::InputPoint::OnObject("Stage/Stage1/" + item));
  game.pointer.Wait(1);
  game.pointer.Drag(engine::InputPoint::OnObject("Stage/Stage1/" + basket), dragFrames);
  game.pointer.Wait(hold);
  game.pointer.Release();
  game.pointer.Wait(30);
  const engine::Vec3 at = game.At(item).transform.Position();
  const engine::Vec2 velocity = game.At(item).GetComponent<engine::RigidBody2D>()->Velocity();
  return {game.ItemAt(item).HasDone, at.x == start.x && at.y == start.y, velocity.x == 0 && velocity.y == 0};
}

TEST(BucketFastDrop, EveryDragLengthAndHoldPlacesTheItemInTheRightBucket) {
  for (int dragFrames = 1; dragFrames <= kMaxDragFrames; ++dragFrames) {
    BucketGame game(RowOfApples());
    for (int hold = 0; hold <= kHoldFrames; ++hold) {
      SCOPED_TRACE("drag of " + std::to_string(dragFrames) + " frames, let go after " + std::to_string(hold));
      const std::string item = "Item/Apple" + std::to_string(hold);
      const Outcome outcome = DropAndSettle(game, item, "Space/Apples", dragFrames, hold);
      EXPECT_TRUE(outcome.placed);
      EXPECT_TRUE(outcome.still);
      EXPECT_EQ(game.BasketAt("Space/Apples").counterHolder, hold + 1);
      EXPECT_EQ(game.Manager().falseAnswerCount, 0);
    }
    EXPECT_EQ(game.errors, std::vector<std::string>{});
  }
}

TEST(BucketFastDrop, EveryDragLengthAndHoldSpringsTheItemBackFromTheWrongBucket) {
  for (int dragFrames = 1; dragFrames <= kMaxDragFrames; ++dragFrames) {
    BucketGame game(RowOfApples());
    for (int hold = 0; hold <= kHoldFrames; ++hold) {
      SCOPED_TRACE("drag of " + std::to_string(dragFrames) + " frames, let go after " + std::to_string(hold));
      const Outcome outcome = DropAndSettle(game, "Item/Apple" + std::to_string(hold), "Space/Bananas", dragFrames, hold);
      EXPECT_FALSE(outcome.placed);
      EXPECT_TRUE(outcome.atStart) << "sprung back";
      EXPECT_TRUE(outcome.still);
      EXPECT_EQ(game.Manager().falseAnswerCount, hold + 1) << "one wrong answer per refused drop";
    }
    EXPECT_EQ(game.errors, std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace bucket_test
