// The touched body and its closeness, as the drag-and-drop items and spaces see them.
#include "templates/dragdrop/drag_and_drop_collision.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"

namespace DragAndDrop {
namespace {

struct Touching {
  engine::World world{Options()};
  DragAndDropCollision* space = nullptr;

  static engine::WorldOptions Options() {
    engine::WorldOptions options;
    options.echoLog = false;
    return options;
  }
  engine::SceneObject& Body(const std::string& name, float x, float radius) {
    engine::SceneObject& object = world.CreateObject(name);
    object.transform.SetPosition({x, 0, 0});
    object.AddComponent<engine::RigidBody2D>().bodyType = engine::BodyType::Kinematic;
    object.AddComponent<engine::CircleCollider2D>().SetRadius(radius);
    return object;
  }
  Touching() {
    space = &Body("Space", 0, 1).AddComponent<DragAndDropCollision>();
    world.Step();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
};

TEST(DragAndDropCollision, ABodyCountsAsCloseOnlyUnderOneUnit) {
  for (const auto& [distance, close] : {std::pair{0.99f, true}, std::pair{1.0f, false}}) {
    SCOPED_TRACE(distance);
    Touching t;
    engine::SceneObject& item = t.Body("Item", distance, 0.5f);
    t.Frames(1);
    EXPECT_EQ(t.space->CollidingItem.Get(), &item) << "set at once when the contact begins";
    t.Frames(2);
    EXPECT_EQ(t.space->IsCollided, close);
    EXPECT_EQ(t.space->CollidingItem.Get(), close ? &item : nullptr);
  }
}

TEST(DragAndDropCollision, EndingAnyContactClearsTheTouchedBodyUntilTheNextStep) {
  Touching t;
  engine::SceneObject& staying = t.Body("Staying", 0.5f, 0.5f);
  engine::SceneObject& leaving = t.Body("Leaving", -0.5f, 0.5f);
  t.Frames(3);
  ASSERT_TRUE(t.space->IsCollided);
  leaving.transform.SetPosition({-10, 0, 0});
  t.world.Step();
  // The end of the leaving contact and the stay of the other come in the same step; the end is
  // reported first, so the stay sets the touched body again.
  EXPECT_EQ(t.space->CollidingItem.Get(), &staying);
  staying.SetActive(false);
  EXPECT_FALSE(t.space->CollidingItem) << "cleared inside the call that ended the contact";
  EXPECT_FALSE(t.space->IsCollided);
}

}  // namespace
}  // namespace DragAndDrop
