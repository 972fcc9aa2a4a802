/*
 * Builds the JSON of a whole platformer scene from a few letters per stage, then loads and runs it
 * in an engine world that the test steps by hand. Small builders nest into Stage and Scene, and
 * tests index into the result, so the order of children, components and audio sources matters.
 * PlatformerGame passes that JSON through the loader, steps the world once and then offers
 * shortcuts to the active stage. It keeps what is logged on the way, so a test can count the
 * exceptions of a run.
 */
#pragma once

// A platformer game built from a small scene in an overlay canvas (canvas units are screen
// pixels), with the bucket sample's sounds, played at fixed 1/60 s steps. Platforms are W = 200
// wide; the row is centred, so platform k of n spans [-100 n + 200 k, -100 n + 200 (k + 1)].

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <concepts>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/bundle.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_issues.h"
#include "engine/content/content_loader.h"
#include "engine/core/log_stream.h"
#include "engine/core/preference_store.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_driver.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/stage_attribute.h"
#include "templates/platformer/platformer_answer_checker.h"
#include "templates/platformer/platformer_game_manager.h"
#include "templates/platformer/platformer_items_controller.h"
#include "templates/template_families.h"

namespace platformer_test {

using json = nlohmann::json;
using platformer::PlatformerAnswerChecker;
using platformer::PlatformerItemsController;

constexpr float kWidth = 200;

inline json Type(const char* type, json fields = json::object()) { return {{"type", type}, {"fields", fields}}; }
inline json Rect(float x, float y, float w, float h) {
  return Type("RectTransform", {{"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}});
}
// Puts the rect in front of the given components, so the first of those ends up at index 1 in the
// JSON.
inline json Element(const std::string& name, json rect, std::vector<json> components = {}, std::vector<json> children = {}) {
  components.insert(components.begin(), std::move(rect));
  return {{"name", name}, {"components", json(components)}, {"children", json(children)}};
}
// Without a clip the clip field is left out rather than written as null.
inline json Audio(const char* clip = nullptr) {
  json fields = {{"playOnStart", false}};
  if (clip) fields["clip"] = std::string("sounds/") + clip + ".wav";
  return Type("AudioSource", fields);
}

struct StageLayout {
  std::string letters;  // on the platforms, left to right (one byte each here)
  std::string value;    // the word to spell
  bool parallax = false;
  std::size_t listed = std::string::npos;  // how many platforms `items` lists (all by default)
};

/// Stage `number`: the row of `layout.letters`, the character, the checker and both buttons.
inline json Stage(int number, const StageLayout& layout) {
  const std::string stage = "Stage/Stage" + std::to_string(number);
  const auto n = static_cast<float>(layout.letters.size());
  std::vector<json> platforms;
  json items = json::array();
  for (std::size_t k = 0; k < layout.letters.size(); ++k) {
    const std::string name = "P" + std::to_string(k);
    // A centre is the left end of the row plus half a platform plus k platforms: three letters
    // give -300 + 100 + 200 k, so -200, 0 and 200.
    platforms.push_back(Element(name, Rect(-kWidth * n / 2 + kWidth / 2 + kWidth * static_cast<float>(k), 0, kWidth, 100),
                                {Type("Image")},
                                {Element("Letter", Rect(0, 0, kWidth, 100), {Type("Text", {{"text", layout.letters.substr(k, 1)}})})}));
    // Platforms past the listed count are still built, but items does not name them.
    if (k < layout.listed) items.push_back(stage + "/PlatformerItems/Items/" + name);
  }
  // The row's word is the letters on the platforms; the word to spell goes to the Checker below.
  json row = Element("Items", Rect(0, -100, kWidth * n, 200),
                     {Type("PlatformerItemsAttribute", {{"word", layout.letters}, {"items", items},
                                                        {"PlatformPrefabWidth", kWidth}, {"PlatformPrefabHeight", 100}})},
                     platforms);
  json actor = Element("PlayerActor", Rect(0, 50, 10, 10),
                       {Type("Image"), Type("Animator", {{"parameters", {{{"name", "speed"}, {"type", "Float"}}}}})});
  json background = Element("Background", Rect(0, 0, 1920, 1080), {},
                            {Element("frontImage", Rect(0, 0, 2400, 1080)), Element("backImage", Rect(0, 0, 2400, 1080))});
  json walker = Element("PlatformerItems", Rect(0, 0, 1920, 600),
                        {Type("PlatformerItemsController", {{"parallax", layout.parallax}})}, {row, actor});
  json checker = Element("Checker", Rect(0, 400, 800, 100), {Type("PlatformerAnswerChecker", {{"value", layout.value}})},
                         {Element("Answer", Rect(0, 0, 800, 100), {Type("Text")})});
  // The buttons sit in Controls, two levels below the stage, because the contract accepts them at
  // no other depth.
  json controls = Element("Controls", Rect(0, 0, 1920, 1080), {},
                          {Element("Left", Rect(-800, -400, 200, 200), {Type("Image"), Type("PlatformerButtonLeft")}),
                           Element("Right", Rect(800, -400, 200, 200), {Type("Image"), Type("PlatformerButtonRight")})});
  // The order of the audio sources matters: 0 has no clip, 1 is winner, 2 correct and 3 wrong, and
  // Sounding picks by that index.
  json out = Element("Stage" + std::to_string(number), Rect(0, 0, 1920, 1080),
                     {Type("StageAttribute"), Audio(), Audio("winner"), Audio("correct"), Audio("wrong")},
                     {background, walker, checker, controls});
  // Only the first stage starts active; the game has to bring on the others.
  if (number > 1) out["active"] = false;
  return out;
}

// Stages are numbered from 1 in list order. The root Stage must stay the fourth object, since
// tests reach it as objects[3].
inline json Scene(const std::vector<StageLayout>& stages) {
  std::vector<json> list;
  for (std::size_t i = 0; i < stages.size(); ++i) list.push_back(Stage(static_cast<int>(i + 1), stages[i]));
  return {{"format", 1},
          {"objects",
           {{{"name", "Main Camera"}, {"tag", "MainCamera"}, {"transform", {{"position", {0, 0, -10}}}},
             {"components", {Type("Camera", {{"orthographicSize", 5}})}}},
            {{"name", "EventSystem"}, {"components", {Type("EventSystem")}}},
            {{"name", "Game"},
             {"children",
              {{{"name", "GameManager"}, {"components", {Type("PlatformerGameManager")}}},
               {{"name", "Background"}, {"components", {Type("SpriteRenderer")}}}}}},
            Element("Stage", Type("RectTransform"), {Type("Canvas")}, list)}}};
}

// Climbs from this header through platformer, templates and tests to the root of the source tree.
// If the compiler gives __FILE__ as a relative path, the result holds only when run from the
// directory it is relative to.
inline std::filesystem::path SampleSounds() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "examples" /
         "bucket" / "bucket";
}

/// A scene given whole, for tests that change the one `Scene` makes.
struct FromScene {
  json scene;
};

struct PlatformerGame {
  // Members are constructed in this order: issues takes the world's log, loader takes registry,
  // bundle and issues, and pointer takes the world, so each must come after what it uses.
  engine::World world{Options()};
  engine::ComponentRegistry registry;
  engine::ContentIssues issues{&world.Log()};
  engine::Bundle bundle{SampleSounds()};
  engine::ContentLoader loader{registry, bundle, issues};
  engine::InputDriver pointer{world};
  std::vector<std::string> exceptions;  // messages of the exceptions logged
  std::vector<std::string> lines;       // everything logged

  // A template, so that a braced list of stages never reads as a scene.
  template <class T>
    requires std::same_as<T, FromScene>
  explicit PlatformerGame(const T& from) {
    const json& scene = from.scene;
    templates::RegisterGameClasses(registry);
    // Added before the scene is loaded, so that messages from loading and from the first step are
    // kept too.
    world.Log().AddHandler([this](const std::string& message, const std::string& stack, engine::LogType type) {
      lines.push_back(message);
      if (type == engine::LogType::Exception) exceptions.push_back(message + " @ " + stack);
    });
    engine::SceneContent content = loader.LoadSceneText("scenes/test.json", scene.dump());
    // An EXPECT, since the fatal ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_EQ(issues.ErrorCount(), 0u);
    world.LoadScene(std::move(content.scene));
    // Runs the first frame, so faults the parts report at start are already in exceptions when the
    // constructor returns.
    world.Step();
  }
  PlatformerGame(std::initializer_list<StageLayout> stages) : PlatformerGame(FromScene{Scene(stages)}) {}

  static engine::WorldOptions Options() {
    engine::WorldOptions options;
    options.echoLog = false;
    options.screenWidth = 1920;
    options.screenHeight = 1080;
    return options;
  }

  platformer::PlatformerGameManager& Manager() {
    return *world.Find("GameManager")->GetComponent<platformer::PlatformerGameManager>();
  }
  // Looked up afresh on each call, so after a change of stage the helpers below reach the new one,
  // while a reference taken earlier still means the old. The lookups dereference without a check:
  // the object must be in the scene.
  engine::SceneObject& Stage() { return *Manager().ActiveStage(); }
  PlatformerItemsController& Walker() { return *Stage().FindChild("PlatformerItems")->GetComponent<PlatformerItemsController>(); }
  PlatformerAnswerChecker& Checker() { return *Stage().FindChild("Checker")->GetComponent<PlatformerAnswerChecker>(); }
  engine::SceneObject& Platform(int k) { return *Stage().FindPath("PlatformerItems/Items/P" + std::to_string(k)); }
  engine::Color ColorOf(int k) { return Platform(k).GetComponent<engine::Image>()->color; }
  std::string Answer() { return Stage().FindPath("Checker/Answer")->GetComponent<engine::Text>()->text; }

  /// Puts the character over the middle of platform k (the row where it is).
  void StandOn(int k) {
    PlatformerItemsController& walker = Walker();
    // Counts the platforms listed in items, not the letters.
    const float n = static_cast<float>(walker.platformAttribute->items.size());
    // The centre within the row plus the row's scroll: with three platforms, k = 2 and a scroll of
    // -50 this is -300 + 100 + 400 - 50 = 150.
    walker.XCharacterPosition = -kWidth * n / 2 + kWidth / 2 + kWidth * static_cast<float>(k) + walker.XPlatformPosition;
  }
  std::string Button(const char* side) { return Stage().FindPath("Controls/" + std::string(side))->Path(); }

  void Steps(int frames) {
    // Stops early once the game has asked to quit, so a long wait may run fewer frames.
    for (int i = 0; i < frames && !world.IsQuitRequested(); ++i) world.Step();
  }
  // Adding 0.5 rounds to the nearest frame where the cast alone would cut down: 1.4 s is 84 frames
  // even if the product falls just short of 84.
  void Seconds(double seconds) { Steps(static_cast<int>(seconds * 60 + 0.5)); }

  /// The stage's wrong or correct sound (its fourth and third source) is playing.
  bool Sounding(int source) { return Stage().GetComponents<engine::AudioSource>()[static_cast<std::size_t>(source)]->IsPlaying(); }
};

// Compares exactly, with no tolerance, so it suits colours that are set outright rather than
// blended.
inline bool Same(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace platformer_test
