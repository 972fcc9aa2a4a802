/*
 * Builds a small canvas with a slider and a chosen number of stage objects, then checks what
 * enabling the progression bar does to them. Bar assembles the scene and steps the world once, so
 * a test starts with the slider already hidden. The test then calls EnableProgressionBar and reads
 * the marks, or sees the whole bar vanish when there is one stage.
 */
#include "framework/progression_bar.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/world.h"

namespace framework::progressionBar {
namespace {

struct Bar {
  explicit Bar(int stages) {
    engine::WorldOptions options;
    options.echoLog = false;
    world = std::make_unique<engine::World>(options);
    engine::SceneObject& object = world->CreateObject("ProgressionBarCanvas");
    auto handle = std::make_unique<engine::SceneObject>("Handle");
    handle->AddComponent<engine::Slider>();
    bar = &object.AddComponent<ProgressionBar>();
    // The handle is built outside the world and moved into the template, so it is not itself an
    // object of the scene.
    bar->handlePrefab = std::make_shared<engine::ObjectTemplate>("handle.json", std::move(handle));
    engine::SceneObject& slider = world->CreateObject("Slider", &object);
    slider.AddComponent<engine::Slider>();
    engine::SceneObject& fill = world->CreateObject("Fill Area", &world->CreateObject("Background", &slider));
    world->CreateObject("Particle System", &fill);
    engine::SceneObject& stage = world->CreateObject("Stage");
    for (int i = 1; i <= stages; ++i) world->CreateObject("Stage" + std::to_string(i), &stage);
    world->CreateObject("Counter", &stage);  // not a stage: its name lacks "Stage"
    world->Step();
  }
  std::unique_ptr<engine::World> world;
  // Points into the world, so it must not be used once the bar's object has been destroyed.
  ProgressionBar* bar = nullptr;
};

TEST(ProgressionBar, OneMarkPerStageOrGoneWithOneStage) {
  Bar four(4);
  EXPECT_FALSE(four.world->Find("Slider")) << "hidden until the game is known";
  four.bar->EnableProgressionBar();
  EXPECT_EQ(four.bar->stageCount, 4);
  ASSERT_EQ(four.bar->handlePoints.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    const engine::SceneObject& mark = *four.bar->handlePoints[static_cast<std::size_t>(i)];
    EXPECT_EQ(mark.name, "Handle" + std::to_string(i + 1));
    // Set to i + 0.05; the last mark's slider holds it at its maximum.
    EXPECT_FLOAT_EQ(mark.GetComponent<engine::Slider>()->value, std::min(static_cast<float>(i + 1) + 0.05f, 4.0f));
    EXPECT_FLOAT_EQ(mark.GetComponent<engine::Slider>()->maxValue, 4);
  }
  EXPECT_TRUE(four.world->Find("Slider"));
  EXPECT_FALSE(four.world->Find("Particle System"));

  Bar one(1);
  // Taken while the object still exists: the reference turns false when the object goes, whereas
  // the plain bar pointer could no longer be asked.
  engine::Ref<engine::SceneObject> object(one.bar->Object());
  one.bar->EnableProgressionBar();
  one.world->Step();
  EXPECT_FALSE(object);
}

}  // namespace
}  // namespace framework::progressionBar
