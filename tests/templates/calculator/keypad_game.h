/*
 * The free functions assemble scene JSON from the inside out: components, then elements, then a
 * whole scene. KeypadGame turns that JSON into text and sends it through the engine's content
 * loader, so tests run on loaded scenes and not on hand-made objects. Paths such as Stage/Stage1
 * address objects afterwards, and the pointer's waits advance the frames. Errors logged from
 * loading onwards collect in one list that tests can inspect.
 */
#pragma once

// A keypad game built from a small scene description and played with the headless pointer:
// the UI helpers for both calculator templates, and the world that runs them.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_recorder.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/content/audio_clip.h"
#include "engine/content/bundle.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_issues.h"
#include "engine/content/content_loader.h"
#include "engine/core/preference_store.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_driver.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "templates/template_families.h"

namespace calculator_test {

using json = nlohmann::json;

// Pairs that begin with a string make nlohmann build an object; the number pairs used in Rect
// become arrays instead.
inline json Type(const char* type, json fields = json::object()) { return {{"type", type}, {"fields", fields}}; }

inline json Rect(float x, float y, float w, float h) {
  return Type("RectTransform", {{"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}});
}
// Anchors on opposite corners with no extra size make the element cover its parent.
inline json Stretch() { return Type("RectTransform", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}); }

// Nothing plays at load, so the recorded clips are those the game starts.
inline json Audio() { return Type("AudioSource", {{"playOnStart", false}}); }

/// A UI element with a rectangle first and then `components`.
inline json Element(const std::string& name, json rect, std::vector<json> components = {}, std::vector<json> children = {}) {
  // The rectangle goes in front of whatever the caller passes, so component indices in a test
  // count it as 0.
  components.insert(components.begin(), std::move(rect));
  return {{"name", name}, {"components", json(components)}, {"children", json(children)}};
}

/// A key of `component` with its image and its pressed look as first child.
inline json Key(const std::string& name, float x, float y, json component) {
  // The Pressed image starts disabled; its enabled flag sits beside the type, not among the
  // fields.
  return Element(name, Rect(x, y, 100, 100), {Type("Image"), Type("Button"), std::move(component)},
                 {Element("Pressed", Stretch(), {{{"type", "Image"}, {"enabled", false}}})});
}

/// Everything `Find`able: a camera, an event system, `board` objects under an overlay canvas
/// and `roots` beside it.
inline json Scene(const std::vector<json>& board, const std::vector<json>& roots = {}) {
  // Order in the list is camera, event system, canvas, then roots.
  json objects = {{{"name", "Main Camera"},
                   {"tag", "MainCamera"},
                   {"transform", {{"position", {0, 0, -10}}}},
                   {"components", {Type("Camera", {{"orthographicSize", 5}})}}},
                  {{"name", "EventSystem"}, {"components", {Type("EventSystem")}}}};
  json canvas = Element("Board", Type("RectTransform"), {Type("Canvas")}, board);
  objects.push_back(canvas);
  for (const auto& object : roots) objects.push_back(object);
  return {{"format", 1}, {"objects", objects}};
}

// Members are built in declaration order, and later ones hold references to earlier ones: issues
// needs the world's log, the loader needs registry, bundle and issues, the pointer needs the
// world. Keep that order when adding members.
struct KeypadGame {
  engine::World world{Options()};
  engine::ComponentRegistry registry;
  engine::ContentIssues issues{&world.Log()};
  engine::Bundle bundle{std::filesystem::path(__FILE__).parent_path()};
  engine::ContentLoader loader{registry, bundle, issues};
  engine::InputDriver pointer{world};
  std::vector<std::string> errors;  // errors and exceptions logged

  explicit KeypadGame(const json& scene, bool step = true) {
    // Classes are registered before loading, since the loader looks components up in this
    // registry.
    templates::RegisterGameClasses(registry);
    // Attached before the scene loads so that loading errors are caught too. It captures this, so
    // the game must not be moved or copied.
    world.Log().AddHandler([this](const std::string& message, const std::string&, engine::LogType type) {
      if (type == engine::LogType::Error || type == engine::LogType::Exception) errors.push_back(message);
    });
    engine::SceneContent content = loader.LoadSceneText("scenes/test.json", scene.dump());
    EXPECT_TRUE(errors.empty()) << errors.front();
    world.LoadScene(std::move(content.scene));
    // Runs the first frame; pass step as false to arrange something before it.
    if (step) world.Step();
  }

  static engine::WorldOptions Options() {
    engine::WorldOptions options;
    options.echoLog = false;
    options.screenWidth = 1920;
    options.screenHeight = 1080;
    return options;
  }

  // Throws with the path in the message, so a mistyped path ends the test instead of dereferencing
  // null.
  engine::SceneObject& At(const std::string& path) {
    const engine::Ref<engine::SceneObject> found = FindPath(path);
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
  }
  engine::Ref<engine::SceneObject> FindPath(const std::string& path) {
    // Splits at the first slash: Stage/Stage1/Item looks up the root Stage, then Stage1/Item below
    // it. Without a slash the root itself is the result, and a missing root comes back null.
    const auto slash = path.find('/');
    const engine::Ref<engine::SceneObject> root = world.Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    return root->FindPath(path.substr(slash + 1));
  }
  /// A press and a release on the object, a frame each.
  void Tap(const std::string& path) {
    pointer.Press(engine::InputPoint::OnObject(At(path).Path()));
    pointer.Wait(1);
    pointer.Release();
    pointer.Wait(1);
  }
  // Converts to frames at 60 per second. Adding 0.5 rounds to the nearest, so a product just under
  // a whole number doesn't lose a frame.
  void Seconds(double seconds) { pointer.Wait(static_cast<int>(seconds * 60 + 0.5)); }

  /// Gives the `index`-th audio source of the object a clip of `seconds`.
  void SetClip(const std::string& path, int index, const std::string& name, double seconds) {
    engine::AudioSource& source = At(path).GetComponentAt<engine::AudioSource>(index);
    // At 1000 samples a second, 0.5 seconds becomes 500 samples on one channel.
    source.clip = std::make_shared<engine::AudioClip>(name, "", static_cast<std::int64_t>(seconds * 1000), 1000, 1);
  }
  std::vector<std::string> Clips() {
    // The cast to a reference throws std::bad_cast if the world's audio backend isn't a recorder.
    return dynamic_cast<engine::AudioRecorder&>(engine::AudioSystem::Of(world).Backend()).StartedClips();
  }
  std::string& TextOf(const std::string& path) { return At(path).GetComponent<engine::Text>()->text; }
  bool Shown(const std::string& path) { return At(path).GetComponent<engine::Image>()->IsEnabled(); }
  // Counts the errors that contain the message; one that repeats it still counts once.
  int Count(const std::string& message) const {
    int n = 0;
    for (const auto& error : errors) n += error.find(message) != std::string::npos ? 1 : 0;
    return n;
  }
};

}  // namespace calculator_test
