/*
 * Builds scene descriptions as JSON and plays them in a world without a window. The small builders
 * nest: items and buckets go into a stage, and stages and the HUD go into a scene. BucketGame
 * turns that scene into text, loads it through the content loader and runs one step. From then on
 * a test alternates between moving the pointer and reading the state of the running game. The
 * builders fix the order of components and children, and the tests reach into the JSON and the
 * stage's sounds by index, so a change of order here changes what those tests touch.
 */
#pragma once

// A bucket game built from a small scene description and played with the headless pointer, with
// the pictures and sounds of the bucket sample's bundle.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_recorder.h"
#include "engine/audio/audio_system.h"
#include "engine/content/bundle.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_issues.h"
#include "engine/content/content_loader.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_driver.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "templates/dragdrop/bucket_game_manager.h"
#include "templates/dragdrop/bucket_item.h"
#include "templates/dragdrop/bucket_space.h"
#include "templates/template_families.h"
#include "tests/support/scene_check.h"

namespace bucket_test {

using json = nlohmann::json;

// Without a clip name the "clip" field is left out altogether, so Audio() describes a source that
// has no sound. Audio("drop") gives "sounds/drop.wav", a path inside the bundle.
inline json Audio(const char* clip = nullptr, bool playOnStart = false) {
  json fields = {{"playOnStart", playOnStart}};
  if (clip) fields["clip"] = std::string("sounds/") + clip + ".wav";
  return {{"type", "AudioSource"}, {"fields", fields}};
}

inline json Sprite() { return {{"type", "SpriteRenderer"}}; }

/// An item: a kinematic body with a unit square collider.
inline json Item(const std::string& name, const std::string& type, int value, float x, float y) {
  // The corners at 0.45 make the collider 0.9 wide, so items placed 1.5 apart do not touch. The
  // item's own picture and the one on its ItemActive child are separate renderers.
  return {{"name", name},
          {"transform", {{"position", {x, y}}}},
          {"components",
           {Sprite(),
            {{"type", "RigidBody2D"}, {"fields", {{"bodyType", "Kinematic"}, {"gravityScale", 0}}}},
            {{"type", "PolygonCollider2D"}, {"fields", {{"points", {{-0.45, -0.45}, {0.45, -0.45}, {0.45, 0.45}, {-0.45, 0.45}}}}}},
            Audio(),
            {{"type", "BucketItem"}, {"fields", {{"Value", value}, {"itemType", type}}}}}},
          {"children", {{{"name", "ItemActive"}, {"components", {Sprite()}}}}}};
}

using Quotas = std::vector<std::pair<std::string, int>>;  // item type, quota

/// A bucket with its opening (a circle), wall, images and counter.
inline json Basket(const std::string& name, float x, float y, int maximum, const Quotas& allowed = {}) {
  // Starting from json::array() keeps an empty quota list an empty list; a default json value
  // would be null. A type named twice stays as two records, which the tests of repeated quotas
  // rely on.
  json quotas = json::array();
  for (const auto& [type, quota] : allowed) quotas.push_back({{"itemName", type}, {"maxValue", quota}});
  const auto image = [](const char* imageName) { return json{{"name", imageName}, {"components", {Sprite()}}}; };
  const json wallShape = {{"type", "PolygonCollider2D"},
                          {"fields", {{"points", {{-1, -0.05}, {1, -0.05}, {1, 0.05}, {-1, 0.05}}}}}};
  const json wall = {{"name", "Wall" + name}, {"transform", {{"position", {0, -1.2}}}}, {"components", {Sprite(), wallShape}}};
  const json label = {{"name", "Label"}, {"components", json::array({{{"type", "RectTransform"}}, {{"type", "Text"}}})}};
  // The single label goes through json::array because plain braces around one json value can be
  // read as that value itself instead of a list that holds it.
  const json counter = {{"name", "Counter"},
                        {"components", json::array({{{"type", "RectTransform"}},
                                                    {{"type", "Canvas"}, {"fields", {{"renderMode", "WorldSpace"}}}}})},
                        {"children", json::array({label})}};
  const json components = json::array(
      {{{"type", "RigidBody2D"}, {"fields", {{"bodyType", "Static"}}}},
       {{"type", "CircleCollider2D"}, {"fields", {{"radius", 0.6}}}},
       Audio("drop"),
       {{"type", "BucketSpace"}, {"fields", {{"maximumItem", maximum}, {"allowedItems", quotas}}}}});
  return {{"name", name},
          {"transform", {{"position", {x, y}}}},
          {"components", components},
          {"children", json::array({image("backImage"), image("frontImage"), image("activeImage"), wall, counter})}};
}

/// A stage with its four sounds (the winner's is `winner`, a clip name or none) and countdown.
inline json Stage(int number, const std::vector<json>& items, const std::vector<json>& baskets, float time = 0,
                  const char* winner = nullptr) {
  // The order matters: the attribute is component 0, the sounds are 1 to 4 and the countdown
  // handler is 5. Among the AudioSources alone the winner's is number 1, which is how a test
  // fetches it to learn its length.
  return {{"name", "Stage" + std::to_string(number)},
          {"components",
           {{{"type", "StageAttribute"}}, Audio(), Audio(winner), Audio("correct"), Audio("wrong"),
            {{"type", "BucketTimerStageHandler"}, {"fields", {{"time", time}}}}}},
          {"children", json::array({{{"name", "Item"}, {"children", json(items)}}, {{"name", "Space"}, {"children", json(baskets)}}})}};
}

/// The timer, its pop-up and the global counter, on an overlay canvas.
inline json Hud() {
  const auto type = [](const char* name) { return json{{"type", name}}; };
  // Takes `components` by value, so the RectTransform can be put in front without touching the
  // caller's list. The timer therefore ends up as RectTransform, Timer, AudioSource, with its
  // sound at index 2.
  const auto element = [&](const std::string& name, std::vector<json> components, const std::vector<json>& children = {}) {
    components.insert(components.begin(), type("RectTransform"));
    return json{{"name", name}, {"components", json(components)}, {"children", json(children)}};
  };
  return element("HUD", {type("Canvas")},
                 {element("Timer", {type("Timer"), Audio("time_up")}, {element("TimerText", {type("Text")})}),
                  element("GlobalCounter", {}, {element("CounterText", {type("Text")})}),
                  element("PopUp", {type("Image"), type("PopUp")}, {element("PopUpButton", {type("Image"), type("Button")})})});
}

/// A scene with a main camera, the game manager (with `flags`), its backdrop, `extra` objects and
/// the stages.
inline json Scene(const json& flags, const std::vector<json>& stages, const std::vector<json>& extra = {}) {
  // The camera is object 0, the game 1 and the stages' parent 2. Extra objects follow, so a HUD
  // passed first in `extra` is object 3.
  json objects = {
      {{"name", "Main Camera"},
       {"tag", "MainCamera"},
       {"transform", {{"position", {0, 0, -10}}}},
       {"components", {{{"type", "Camera"}, {"fields", {{"orthographicSize", 5}}}}}}},
      {{"name", "Game"},
       {"children",
        {{{"name", "GameManager"}, {"components", {{{"type", "BucketGameManager"}, {"fields", flags}}}}},
         {{"name", "Background"}, {"components", {Sprite()}}}}}},
      {{"name", "Stage"}, {"children", json(stages)}}};
  for (const auto& object : extra) objects.push_back(object);
  return {{"format", 1}, {"objects", objects}};
}

// Four steps up from this header lead through dragdrop, templates and tests to the root of the
// source tree, so the bundle is found whatever the working directory is, as long as __FILE__
// resolves.
inline std::filesystem::path SampleBundle() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "examples" /
         "bucket" / "bucket";
}

using SceneCheck = void (*)(const engine::SceneContent&, std::string_view, engine::ContentIssues&);

/// What one scene check reports on `scene` (with the pictures and sounds of `bundleFolder`), each
/// issue as "error: …" or "warning: …".
inline std::vector<std::string> CheckScene(SceneCheck check, const json& scene,
                                           const std::filesystem::path& bundleFolder = SampleBundle()) {
  return test_support::CheckScene(check, scene, bundleFolder);
}

// Members are built in the order they are declared and destroyed in reverse. The world must stay
// first, because the issues take its log and the pointer takes the world itself, and the loader
// must follow the registry, bundle and issues it is given.
struct BucketGame {
  engine::World world{Options()};
  engine::ComponentRegistry registry;
  engine::ContentIssues issues{&world.Log()};
  engine::Bundle bundle{SampleBundle()};
  engine::ContentLoader loader{registry, bundle, issues};
  engine::InputDriver pointer{world};
  std::vector<std::string> errors;  // errors and exceptions logged

  // The bundle named here replaces the member's default initializer, so the sample bundle is not
  // opened when another folder is given.
  explicit BucketGame(const json& scene, const std::filesystem::path& bundleFolder = SampleBundle()) : bundle(bundleFolder) {
    templates::RegisterGameClasses(registry);
    // Added before the load so that errors from loading are collected too. The handler keeps
    // `this`, so a BucketGame must stay where it was built and not be copied or moved.
    world.Log().AddHandler([this](const std::string& message, const std::string&, engine::LogType type) {
      if (type == engine::LogType::Error || type == engine::LogType::Exception) errors.push_back(message);
    });
    engine::SceneContent content = loader.LoadSceneText("scenes/test.json", scene.dump());
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    world.LoadScene(std::move(content.scene));
    world.Step();
  }

  static engine::WorldOptions Options() {
    engine::WorldOptions options;
    options.echoLog = false;
    options.screenWidth = 1920;
    options.screenHeight = 1080;
    return options;
  }

  /// Drags the item at `item` (a path below the active stage, "Item/Apple1") onto `target`.
  void Drop(const std::string& item, const std::string& target) {
    // The stage's name is looked up at each drop, so the same short path addresses the next
    // stage's item once the game has moved on.
    const std::string stage = "Stage/" + Manager().ActiveStage()->name + "/";
    pointer.Press(engine::InputPoint::OnObject(stage + item));
    pointer.Wait(1);
    pointer.Drag(engine::InputPoint::OnObject(stage + target), 10);
    pointer.Release();
    pointer.Wait(1);
  }
  // Converts to frames at 60 a second; adding 0.5 before the cast rounds to the nearest frame, so
  // 0.5 s gives 30.5 and then 30.
  void Seconds(double seconds) { pointer.Wait(static_cast<int>(seconds * 60 + 0.5)); }

  DragAndDropBucket::BucketGameManager& Manager() {
    return *world.Find("GameManager")->GetComponent<DragAndDropBucket::BucketGameManager>();
  }
  engine::SceneObject& At(const std::string& path) {
    // Needs an active stage and an existing path, as neither result is tested. A test whose scene
    // may show no stage has to check ActiveStage() first.
    return *world.Find("Stage")->FindPath(Manager().ActiveStage()->name + "/" + path);
  }
  DragAndDropBucket::BucketItem& ItemAt(const std::string& path) { return *At(path).GetComponent<DragAndDropBucket::BucketItem>(); }
  DragAndDropBucket::BucketSpace& BasketAt(const std::string& path) {
    return *At(path).GetComponent<DragAndDropBucket::BucketSpace>();
  }
  std::string Shown(const std::string& objectPath) {
    return world.Find(objectPath)->GetComponentInChildren<engine::Text>(true)->text;
  }
  std::vector<std::string> Clips() {
    // The cast to a reference throws std::bad_cast if the world's audio backend is not the
    // recorder, so a wrong setup cannot pass as an empty list of clips.
    return dynamic_cast<engine::AudioRecorder&>(engine::AudioSystem::Of(world).Backend()).StartedClips();
  }
};

}  // namespace bucket_test
