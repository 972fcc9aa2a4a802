/*
 * Loads one scene from JSON text and runs it, to show that the components added by the two
 * registration calls can be named in content, keep their field values and work together. The
 * registry must be filled before the loader reads the text, and the loaded scene must reach the
 * world before input and frames run. The last lines copy a loaded object and compare the copy with
 * its source.
 */
#include "engine/physics/physics_registration.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/bundle.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_issues.h"
#include "engine/content/content_loader.h"
#include "engine/input/input_driver.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_registration.h"
#include "tests/engine/physics/physics_test_support.h"

namespace engine {
namespace {

class Pressable : public Component {
 public:
  int presses = 0;

 protected:
  void OnPointerPress(const PointerEvent&) override { ++presses; }
};

TEST(PhysicsRegistration, ASceneWithABodyAColliderAndACameraLoadsAndRuns) {
  ComponentRegistry registry;
  RegisterPhysicsComponents(registry);
  RegisterRenderComponents(registry);
  // These two types exist only for the tests, so the shared registration calls do not add them;
  // the scene text below names both.
  registry.Register<testing::ContactProbe>();
  registry.Register<Pressable>();
  ContentIssues issues;
  Bundle bundle(std::filesystem::temp_directory_path());
  ContentLoader loader(registry, bundle, issues);
  SceneContent content = loader.LoadSceneText("scenes/drag.json", R"({
    "format": 1, "name": "Drag",
    "objects": [
      {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
       "components": [{"type": "Camera", "fields": {"orthographicSize": 4, "clearFlags": "DepthOnly",
                                                     "rect": {"x": 0.1, "width": 0.8}}}]},
      {"name": "Item", "transform": {"position": [-0.5, 0]},
       "components": [{"type": "RigidBody2D", "fields": {"bodyType": "Kinematic", "mass": 0.0001, "freezeRotation": true}},
                      {"type": "PolygonCollider2D", "fields": {"points": [[-0.5, -0.5], [0.5, -0.5], [0.5, 0.5], [-0.5, 0.5]]}},
                      {"type": "ContactProbe"}, {"type": "Pressable"}]},
      {"name": "Space",
       "components": [{"type": "CircleCollider2D", "fields": {"radius": 0.75, "isTrigger": true, "offset": [0.5, 0]}},
                      {"type": "CapsuleCollider2D", "enabled": false, "fields": {"direction": "Horizontal"}}]}
    ]})");
  ASSERT_NE(content.scene, nullptr);
  // Issues are not fatal here, so one run shows the text of each of them. A scene that loads with
  // a complaint still fails the test.
  for (const ContentIssue& issue : issues.All()) ADD_FAILURE() << issue.Text();

  testing::PhysicsWorld t;
  t.world.LoadScene(std::move(content.scene));
  SceneObject& item = *t.world.Find("Item");
  const RigidBody2D& body = *item.GetComponent<RigidBody2D>();
  EXPECT_EQ(body.bodyType, BodyType::Kinematic);
  EXPECT_FLOAT_EQ(body.mass, 0.0001f);
  EXPECT_TRUE(body.freezeRotation);
  EXPECT_EQ(item.GetComponent<PolygonCollider2D>()->Points().size(), 4u);
  const Camera& camera = *Camera::Main(t.world);
  EXPECT_EQ(camera.clearFlags, CameraClearFlags::DepthOnly);
  // The text gives only x and width; y and height must keep their defaults of 0 and 1.
  EXPECT_EQ(camera.rect, (ViewportRect{0.1f, 0, 0.8f, 1}));

  InputDriver driver(t.world);
  driver.Press(InputPoint::OnObject("Item"));
  driver.Release();
  t.Frames(3);
  // The item's square spans x from -1 to 0, and the trigger circle around (0.5, 0) with radius
  // 0.75 starts at x = -0.25, so they overlap from the start. The star needs at least two stays in
  // the three frames.
  EXPECT_EQ(item.GetComponent<testing::ContactProbe>()->Summary(), "+Space =Space*");
  EXPECT_EQ(item.GetComponent<Pressable>()->presses, 1);
  EXPECT_EQ(t.Count(LogType::Error), 0);

  // A template copy keeps the loaded fields.
  SceneObject& copy = t.world.Instantiate(item, {5, 0, 0}, {});
  EXPECT_EQ(copy.GetComponent<RigidBody2D>()->bodyType, BodyType::Kinematic);
  EXPECT_EQ(copy.GetComponent<PolygonCollider2D>()->Points(), item.GetComponent<PolygonCollider2D>()->Points());
}

}  // namespace
}  // namespace engine
