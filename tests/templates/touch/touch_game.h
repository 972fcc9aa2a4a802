#pragma once

// Touch games built from small scene descriptions and played headless, with the sounds of the
// touch v2 sample's bundle.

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
#include "engine/core/scene_object.h"
#include "engine/core/preference_store.h"
#include "engine/core/world.h"
#include "engine/input/input_driver.h"
#include "templates/template_families.h"

namespace touch_test {

using json = nlohmann::json;

inline json Type(const char* name, const json& fields = nullptr) {
  json component = {{"type", name}};
  if (!fields.is_null()) component["fields"] = fields;
  return component;
}

inline json Audio(const char* clip = nullptr) {
  json fields = {{"playOnStart", false}};
  if (clip) fields["clip"] = std::string("sounds/") + clip + ".wav";
  return Type("AudioSource", fields);
}

/// A UI element: a rectangle with `components` and `children`.
inline json Element(const std::string& name, std::vector<json> components, const std::vector<json>& children = {},
                    const json& rect = nullptr) {
  components.insert(components.begin(), Type("RectTransform", rect));
  return {{"name", name}, {"components", json(components)}, {"children", json(children)}};
}

/// A stage with its four sounds: instruction, winner, correct, wrong.
inline json StageSounds(const char* winner = "winner", const char* correct = "correct") {
  return json::array({Type("StageAttribute"), Audio("instruction1"), Audio(winner), Audio(correct), Audio("wrong")});
}

/// A scene with a main camera, an overlay canvas "Game" holding the game manager (of `type`
/// with `flags`), its backdrop and `hud`, the stages under "Stage" (a canvas for `uiStages`),
/// and `extra` roots.
inline json Scene(const char* type, const json& flags, const std::vector<json>& stages, const std::vector<json>& hud = {},
                  const std::vector<json>& extra = {}, bool uiStages = true) {
  std::vector<json> game = {{{"name", "GameManager"}, {"components", {Type(type, flags)}}},
                            Element("Background", {Type("Image", {{"raycastTarget", false}})})};
  for (const auto& part : hud) game.push_back(part);
  json objects = {{{"name", "Main Camera"},
                   {"tag", "MainCamera"},
                   {"transform", {{"position", {0, 0, -10}}}},
                   {"components", {Type("Camera", {{"orthographicSize", 5}})}}},
                  {{"name", "EventSystem"}, {"components", {Type("EventSystem")}}},
                  Element("Game", {Type("Canvas")}, game),
                  uiStages ? Element("Stage", {Type("Canvas", {{"sortingOrder", 1}})}, stages)
                           : json{{"name", "Stage"}, {"children", json(stages)}}};
  for (const auto& object : extra) objects.push_back(object);
  return {{"format", 1}, {"objects", objects}};
}

/// The progression bar as the base game manager moves it: its slider and the sparkles on it.
inline json ProgressionBar() {
  const json sparkles = {{"name", "Particle System"}, {"components", {Type("ParticleSystem")}}};
  const json fill = {{"name", "Fill Area"}, {"children", {sparkles}}};
  const json background = {{"name", "Background"}, {"children", {fill}}};
  return Element("ProgressionBarCanvas", {Type("Canvas")}, {Element("Slider", {Type("Slider")}, {background})});
}

/// The countdown and its pop-up, as siblings of the game manager.
inline std::vector<json> TimerAndPopUp() {
  return {Element("Timer", {Type("Timer"), Audio("time_up")}, {Element("TimerText", {Type("Text")})}),
          Element("PopUp", {Type("Image"), Type("PopUp")}, {Element("PopUpButton", {Type("Image"), Type("Button")})})};
}

/// The bundle of the sample `name` (examples/NAME/NAME).
inline std::filesystem::path SampleBundle(const char* name = "touch_v2") {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "examples" / name / name;
}

/// A loaded, started game with its log's errors and exceptions collected.
struct TouchGame {
  engine::World world{Options()};
  engine::ComponentRegistry registry;
  engine::ContentIssues issues{&world.Log()};
  engine::Bundle bundle;
  engine::ContentLoader loader{registry, bundle, issues};
  engine::InputDriver pointer{world};
  std::vector<std::string> errors;  // errors and exceptions logged
  std::vector<std::string> logs;    // plain log lines

  explicit TouchGame(const json& scene, const std::filesystem::path& bundleFolder = SampleBundle()) : bundle(bundleFolder) {
    templates::RegisterGameClasses(registry);
    world.Log().AddHandler([this](const std::string& message, const std::string&, engine::LogType type) {
      if (type == engine::LogType::Error || type == engine::LogType::Exception) errors.push_back(message);
      if (type == engine::LogType::Log) logs.push_back(message);
    });
    engine::SceneContent content = loader.LoadSceneText("scenes/test.json", scene.dump());
    EXPECT_TRUE(issues.All().empty()) << issues.All().front().Text();
    world.LoadScene(std::move(content.scene));
    world.Step();
    world.Step();
  }

  static engine::WorldOptions Options() {
    engine::WorldOptions options;
    options.echoLog = false;
    options.screenWidth = 1920;
    options.screenHeight = 1080;
    return options;
  }

  void Frames(int frames) { pointer.Wait(frames); }
  void Seconds(double seconds) { pointer.Wait(static_cast<int>(seconds * 60 + 0.5)); }
  /// The object at `path` below "Stage" (for example "Stage1/Item/A").
  engine::SceneObject& At(const std::string& path) { return *world.Find("Stage")->FindPath(path); }
  std::vector<std::string> Clips() {
    return dynamic_cast<engine::AudioRecorder&>(engine::AudioSystem::Of(world).Backend()).StartedClips();
  }
  int CountOf(const std::string& clip) {
    int count = 0;
    for (const auto& started : Clips()) count += started.find(clip) != std::string::npos ? 1 : 0;
    return count;
  }
  std::string Preference(const char* key) { return world.Preferences().GetString(key); }
};

}  // namespace touch_test
