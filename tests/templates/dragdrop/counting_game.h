#pragma once

// A counting game built from a small scene description and played with the headless pointer,
// with the pictures and sounds of the counting sample's bundle.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_recorder.h"
#include "engine/audio/audio_system.h"
#include "engine/content/bundle.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_issues.h"
#include "engine/content/content_loader.h"
#include "engine/core/preference_store.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_driver.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "templates/dragdrop/counting_game_manager.h"
#include "templates/dragdrop/counting_item.h"
#include "templates/dragdrop/counting_space_attribute.h"
#include "templates/template_families.h"

namespace counting_test {

using json = nlohmann::json;

inline json Type(const char* name, const json& fields = nullptr) {
  json component = {{"type", name}};
  if (!fields.is_null()) component["fields"] = fields;
  return component;
}

inline json Audio(const char* clip = nullptr, float volume = 1) {
  json fields = {{"playOnStart", false}, {"volume", volume}};
  if (clip) fields["clip"] = std::string("sounds/") + clip + ".wav";
  return Type("AudioSource", fields);
}

inline json Picture(const std::string& name, int order, bool shown = true) {
  json picture = Type("SpriteRenderer", {{"sprite", {{"path", "images/" + name + ".png"}, {"pixelsPerUnit", 108}}}, {"sortingOrder", order}});
  if (!shown) picture["enabled"] = false;
  return picture;
}

inline json Trigger(float width, float height) { return Type("BoxCollider2D", {{"size", {width, height}}, {"isTrigger", true}}); }

/// An apple worth `value`: a kinematic body whose collider the game makes from its picture.
inline json Item(const std::string& name, int value, float x, float y = 2.3f) {
  return {{"name", name},
          {"tag", "Item"},
          {"transform", {{"position", {x, y}}}},
          {"components",
           {Picture("apple", 5), Type("RigidBody2D", {{"bodyType", "Kinematic"}, {"gravityScale", 0}}),
            Type("DragDropCountingItem", {{"ItemValue", value}})}},
          {"children", {{{"name", "Held"}, {"components", {Picture("apple_held", 4)}}}}}};
}

/// A basket with target `target`, counting on the label of the stage's "Counter<name>", lit up
/// by its "Highlight" child while something touches it.
inline json Space(const std::string& stage, const std::string& name, int target, float x, float y = -2.1f) {
  const auto image = [](const char* imageName, const char* picture) {
    return json{{"name", imageName},
                {"components", {Picture(picture, 1)}},
                {"children", {{{"name", "Lit"}, {"components", {Picture(std::string(picture) + "_lit", 1, false)}}}}}};
  };
  return {{"name", name},
          {"tag", "Space"},
          {"transform", {{"position", {x, y}}}},
          {"components",
           {Type("RigidBody2D", {{"bodyType", "Static"}}),
            Type("DragDropCountingSpaceAttribute", {{"WinStateValue", target}, {"counterText", "Stage/" + stage + "/Counter" + name + "/Label"}})}},
          {"children",
           {image("BackImage", "basket_back"), image("FrontImage", "basket_front_3"),
            {{"name", "WinMarker"}, {"transform", {{"position", {0, 0.2}}}}, {"components", {Trigger(1.6f, 0.9f)}}},
            {{"name", "Highlight"}, {"components", {Trigger(3.0f, 2.4f), Type("DragDropCountingCollisionEvent")}}}}}};
}

/// The counter canvas of the space `name`, its label authored as `text`.
inline json Counter(const std::string& name, const std::string& text = "0") {
  return {{"name", "Counter" + name},
          {"components", {Type("RectTransform"), Type("Canvas"), Type("CanvasScaler")}},
          {"children", {{{"name", "Label"}, {"components", {Type("RectTransform"), Type("Text", {{"text", text}})}}}}}};
}

/// A stage with its four sounds (instruction, winner, loser, counter) and the spoken numbers
/// one to five.
inline json Stage(int number, const std::vector<json>& children, const char* winner = "winner", const char* loser = "loser") {
  return {{"name", "Stage" + std::to_string(number)},
          {"tag", "Stage"},
          {"components",
           {Audio("instruction1"), Audio(winner), Audio(loser), Audio(),
            Type("DragDropCountingStageAttribute",
                 {{"counterAudio", {"sounds/one.wav", "sounds/two.wav", "sounds/three.wav", "sounds/four.wav", "sounds/five.wav"}},
                  {"counterAudioKey", {"1", "2", "3", "4", "5"}}})}},
          {"children", json(children)}};
}

/// Stage `number` of five apples worth 1 and two baskets with targets 3 and 2.
inline json ThreeAndTwo(int number = 1) {
  const std::string name = "Stage" + std::to_string(number);
  std::vector<json> children;
  for (int i = 0; i < 5; ++i) children.push_back(Item("Apple" + std::to_string(i + 1), 1, -4.0f + 2.0f * static_cast<float>(i)));
  children.push_back(Space(name, "A", 3, -3.6f));
  children.push_back(Space(name, "B", 2, 3.6f));
  children.push_back(Counter("A"));
  children.push_back(Counter("B"));
  return Stage(number, children);
}

/// `stage` under another name, its spaces' label references changed with it.
inline json Renamed(json stage, const std::string& name) {
  const std::string old = stage["name"];
  stage["name"] = name;
  for (json& child : stage["children"]) {
    if (!child.contains("components")) continue;
    for (json& component : child["components"]) {
      if (component["type"] != "DragDropCountingSpaceAttribute") continue;
      std::string label = component["fields"]["counterText"];
      component["fields"]["counterText"] = label.replace(label.find(old), old.size(), name);
    }
  }
  return stage;
}

/// A scene with a main camera, the game manager (its background music at `musicVolume`) and
/// the stages under "Stage".
inline json Scene(const std::vector<json>& stages, const std::vector<json>& extra = {}, float musicVolume = 0.5f) {
  json objects = {{{"name", "Main Camera"},
                   {"tag", "MainCamera"},
                   {"transform", {{"position", {0, 0, -10}}}},
                   {"components", {Type("Camera", {{"orthographicSize", 5}})}}},
                  {{"name", "Game"},
                   {"children", {{{"name", "GameManager"}, {"components", {Audio("instruction2", musicVolume), Type("DragDropCountingGameManager")}}}}}},
                  {{"name", "Stage"}, {"children", json(stages)}}};
  for (const auto& object : extra) objects.push_back(object);
  return {{"format", 1}, {"objects", objects}};
}

inline std::filesystem::path SampleBundle() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "examples" /
         "counting" / "counting";
}

struct CountingGame {
  engine::World world{Options()};
  engine::ComponentRegistry registry;
  engine::ContentIssues issues{&world.Log()};
  engine::Bundle bundle{SampleBundle()};
  engine::ContentLoader loader{registry, bundle, issues};
  engine::InputDriver pointer{world};
  std::vector<std::string> errors;  // errors and exceptions logged
  std::vector<std::string> logs;    // plain log lines

  explicit CountingGame(const json& scene) {
    templates::RegisterGameClasses(registry);
    world.Log().AddHandler([this](const std::string& message, const std::string&, engine::LogType type) {
      if (type == engine::LogType::Error || type == engine::LogType::Exception) errors.push_back(message);
      if (type == engine::LogType::Log) logs.push_back(message);
    });
    engine::SceneContent content = loader.LoadSceneText("scenes/test.json", scene.dump());
    EXPECT_TRUE(issues.All().empty()) << issues.All().front().Text();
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

  /// Drags the item at `item` (a path below "Stage", "Stage1/Apple1") onto `target` over
  /// `frames` frames, holds it there for `hold` frames and lets go.
  void Drop(const std::string& item, const std::string& target, int frames = 10, int hold = 3) {
    pointer.Press(engine::InputPoint::OnObject("Stage/" + item));
    pointer.Wait(1);
    pointer.Drag(engine::InputPoint::OnObject("Stage/" + target), frames);
    pointer.Wait(hold);
    pointer.Release();
    pointer.Wait(1);
  }
  void Seconds(double seconds) { pointer.Wait(static_cast<int>(seconds * 60 + 0.5)); }

  DragDropCountingGameManager& Manager() { return *world.Find("GameManager")->GetComponent<DragDropCountingGameManager>(); }
  /// The object at `path` below "Stage" (for example "Stage1/Apple1"); null when it is gone.
  engine::Ref<engine::SceneObject> Find(const std::string& path) {
    const engine::Ref<engine::SceneObject> stages = world.Find("Stage");
    return stages ? stages->FindPath(path) : engine::Ref<engine::SceneObject>();
  }
  engine::SceneObject& At(const std::string& path) { return *Find(path); }
  DragDropCountingItem& ItemAt(const std::string& path) { return *At(path).GetComponent<DragDropCountingItem>(); }
  std::string Label(const std::string& stage, const std::string& space) {
    return At(stage + "/Counter" + space + "/Label").GetComponent<engine::Text>()->text;
  }
  /// The item's own picture is shown (it is not held and not counted).
  bool Shown(const std::string& path) { return At(path).GetComponent<engine::SpriteRenderer>()->IsEnabled(); }
  std::vector<std::string> Clips() {
    return dynamic_cast<engine::AudioRecorder&>(engine::AudioSystem::Of(world).Backend()).StartedClips();
  }
  int CountOf(const std::string& clip) {
    int count = 0;
    for (const auto& started : Clips()) count += started.find(clip) != std::string::npos ? 1 : 0;
    return count;
  }
  int LogCount(const std::string& line) {
    int count = 0;
    for (const auto& logged : logs) count += logged == line ? 1 : 0;
    return count;
  }
};

}  // namespace counting_test
