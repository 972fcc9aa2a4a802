// Drags of every speed: a counting item is counted, or it is back at rest at its start; never
// lost on the way, never left moving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/rigid_body_2d.h"
#include "tests/templates/dragdrop/counting_game.h"

namespace counting_test {
namespace {

constexpr int kMostHold = 7;  // 0 … 7 frames between reaching the basket and letting go

// A row of apples along the top, one per hold, and a basket that never fills.
json RowOfApples() {
  std::vector<json> children;
  for (int i = 0; i <= kMostHold; ++i) children.push_back(Item("Apple" + std::to_string(i), 1, -7.0f + 2.0f * static_cast<float>(i)));
  children.push_back(Space("Stage1", "A", 100, 3.6f));
  children.push_back(Counter("A"));
  return Scene({Stage(1, children)});
}

TEST(CountingFastDrag, EveryJumpAndHoldCountsTheItemOrPutsItBackAtRest) {
  for (int dragFrames = 1; dragFrames <= 3; ++dragFrames) {
    for (const bool overAnother : {false, true}) {
      CountingGame game(RowOfApples());
      int counted = 0;
      for (int hold = 0; hold <= kMostHold; ++hold) {
        const std::string apple = "Stage1/Apple" + std::to_string(hold);
        SCOPED_TRACE(apple + ": a drag of " + std::to_string(dragFrames) + " frames" + (overAnother ? " over another apple" : "") +
                     ", let go after " + std::to_string(hold));
        const engine::Vec3 start = game.At(apple).transform.Position();
        game.pointer.Press(engine::InputPoint::OnObject("Stage/" + apple));
        game.pointer.Wait(1);
        if (overAnother) {
          const int neighbour = hold < kMostHold ? hold + 1 : hold - 1;
          game.pointer.Drag(engine::InputPoint::OnObject("Stage/Stage1/Apple" + std::to_string(neighbour)), dragFrames);
        }
        game.pointer.Drag(engine::InputPoint::OnObject("Stage/Stage1/A/WinMarker"), dragFrames);
        game.pointer.Wait(hold);
        game.pointer.Release();
        game.pointer.Wait(30);

        const DragDropCountingItem& item = game.ItemAt(apple);
        const engine::RigidBody2D& body = *game.At(apple).GetComponent<engine::RigidBody2D>();
        EXPECT_EQ(game.At(apple).transform.Position(), start) << "back at its start, counted or not";
        EXPECT_EQ(body.Velocity(), (engine::Vec2{0, 0})) << "and at rest";
        EXPECT_EQ(body.bodyType, engine::BodyType::Kinematic);
        if (item.IsProcessed()) {
          ++counted;
          EXPECT_FALSE(game.Shown(apple));
        } else {
          EXPECT_TRUE(game.Shown(apple)) << "an item not counted can be seen and picked up again";
        }
        EXPECT_EQ(game.Label("Stage1", "A"), std::to_string(counted));
        if (hold >= 4) {
          EXPECT_TRUE(item.IsProcessed()) << "held over the marker long enough to count";
        }
      }
      EXPECT_EQ(game.errors, std::vector<std::string>{});
    }
  }
}

}  // namespace
}  // namespace counting_test
