/*
 * Builds a small speech game as JSON, runs it in a real engine world and lets tests drive and
 * observe it. The builder functions nest into one scene, whose element positions the tests index
 * directly, so their order is part of the contract. SpeechGame loads that scene, steps it once and
 * then offers input (presses, host messages, waiting) and readings (text, bar sizes, clips, log
 * lines). Calls from the game to its host end up in the Activity, while messages from the host go
 * in through the world's queue and are handled by the time the helper returns.
 */
#pragma once

// A speech-to-text game built from a small scene on Android, with a stand-in host activity that
// records its calls, and the sounds of the bucket sample's bundle.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/audio/audio_recorder.h"
#include "engine/audio/audio_system.h"
#include "engine/content/bundle.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_issues.h"
#include "engine/content/content_loader.h"
#include "engine/core/host_bridge.h"
#include "engine/core/preference_store.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_driver.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "templates/speech/speech_to_text_attribute.h"
#include "templates/speech/speech_to_text_game_manager.h"
#include "templates/template_families.h"

namespace speech_test {

using json = nlohmann::json;

/// The activity: records each call as its method name and first string argument.
class Activity : public engine::HostBridge {
 public:
  std::vector<std::pair<std::string, std::string>> calls;
  // When set, OnStartListening throws before it is recorded, so a refused call leaves no entry in
  // calls.
  bool lacksOnStartListening = false;

  // The intent and page queries answer as if nothing had been passed in: no string extra, the
  // caller's own fallback, empty text or zero.
  std::optional<std::string> IntentStringExtra(std::string_view) override { return std::nullopt; }
  std::int32_t IntentIntExtra(std::string_view, std::int32_t fallback) override { return fallback; }
  // Expects the first argument, if there is one, to hold a string; std::get throws
  // std::bad_variant_access for another type. A call without arguments is recorded with an empty
  // string.
  void CallActivity(std::string_view method, const std::vector<engine::HostArg>& args) override {
    if (lacksOnStartListening && method == "OnStartListening") throw engine::HostError("no OnStartListening()V");
    calls.emplace_back(std::string(method), args.empty() ? "" : std::get<std::string>(args.front()));
  }
  std::string PageString(std::string_view) override { return ""; }
  std::int32_t PageInt(std::string_view) override { return 0; }
  void PageEvent(std::string_view) override {}
};

// playOnStart is off so that a source does not add to the started clips merely by being loaded,
// which would upset tests that count them. A null clip leaves the field out altogether instead of
// writing an empty name.
inline json Audio(const char* clip = nullptr) {
  json fields = {{"playOnStart", false}};
  if (clip) fields["clip"] = std::string("sounds/") + clip + ".wav";
  return {{"type", "AudioSource"}, {"fields", fields}};
}

// RectTransform goes in front of the given components, shifting them by one: the panel's
// SpeechToTextAttribute, passed second, ends up at index 2, where the contract test edits it. The
// 20 by 40 size is the resting size that the bar tests compare against.
inline json Ui(const std::string& name, std::vector<json> components, const std::vector<json>& children = {}) {
  components.insert(components.begin(), json{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {20, 40}}}}});
  return {{"name", name}, {"components", json(components)}, {"children", json(children)}};
}

/// A stage with its four sounds (a winner sound that lasts) and its sentence.
inline json Stage(int number, const std::string& sentence) {
  // This object is built without Ui(), so no RectTransform shifts its list and answerWords stays
  // at component index 5. The first sound has no clip.
  return {{"name", "Stage" + std::to_string(number)},
          {"components",
           {{{"type", "StageAttribute"}}, Audio(), Audio("winner"), Audio("correct"), Audio("wrong"),
            {{"type", "SpeechToTextStageAttribute"}, {"fields", {{"answerWords", sentence}}}}}},
          {"children", {Ui("QuestionText", {{{"type", "Text"}}})}}};
}

/// The panel with `bars` loudness bars and the language `langCode`.
inline json Panel(const std::string& langCode, int bars = 4) {
  std::vector<json> visualizer;
  for (int i = 0; i < bars; ++i) visualizer.push_back(Ui("Bar" + std::to_string(i), {{{"type", "Image"}}}));
  // AnswerButton must stay child 0 and Visualizer child 1, since tests erase the one and shorten
  // the other by index. The panel's own sound uses the same clip as the stage's correct sound, so
  // a count of that clip cannot tell the two apart.
  return Ui("Speech",
            {{{"type", "Canvas"}},
             {{"type", "SpeechToTextAttribute"}, {"fields", {{"langCode", langCode}, {"barColor", "#3366FFFF"}}}},
             Audio("correct")},
            {Ui("AnswerButton", {{{"type", "Image"}}, {{"type", "Button"}}, Audio("pick")}), Ui("Visualizer", {}, visualizer)});
}

/// The game: manager, stages, marker, panel, and the handler made after them all, as the
/// launcher makes it once the scene has loaded.
inline json Scene(const std::vector<std::string>& sentences, const json& panel = Panel("en-GB")) {
  // Stage names count from 1 while the vector counts from 0, so sentences[0] becomes Stage1. The
  // six top-level objects keep fixed positions that tests use: stages at 2, marker at 3, panel at
  // 4.
  std::vector<json> stages;
  for (std::size_t i = 0; i < sentences.size(); ++i) stages.push_back(Stage(static_cast<int>(i + 1), sentences[i]));
  return {{"format", 1},
          {"objects",
           {{{"name", "Main Camera"},
             {"tag", "MainCamera"},
             {"transform", {{"position", {0, 0, -10}}}},
             {"components", {{{"type", "Camera"}}}}},
            {{"name", "Game"},
             {"children",
              {{{"name", "GameManager"}, {"components", {{{"type", "SpeechToTextGameManager"}}}}},
               {{"name", "Background"}, {"components", {{{"type", "SpriteRenderer"}}}}}}}},
            {{"name", "Stage"}, {"children", json(stages)}},
            {{"name", "SpeechToText"}},
            panel,
            {{"name", "SpeechToTextHandler"}, {"components", {{{"type", "SpeechToTextHandler"}}}}}}}};
}

// Four parent_path steps climb from this header through speech, templates and tests to the source
// root. Moving the header to another depth breaks the path, and a relative __FILE__ resolves only
// from a matching working directory.
inline std::filesystem::path SampleBundle() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "examples" /
         "bucket" / "bucket";
}

// Members are initialised in the order declared, and later ones use earlier ones: issues needs the
// world's log, and loader needs registry, bundle and issues. Options() is static so that it can be
// called while the object is still being built.
struct SpeechGame {
  // Exists even when it is not installed as the host, so tests can set its flag or read its calls
  // in either case.
  std::shared_ptr<Activity> activity = std::make_shared<Activity>();
  engine::World world{Options()};
  engine::ComponentRegistry registry;
  engine::ContentIssues issues{&world.Log()};
  engine::Bundle bundle{SampleBundle()};
  engine::ContentLoader loader{registry, bundle, issues};
  engine::InputDriver pointer{world};
  std::vector<std::string> errors;  // errors and exceptions logged
  std::vector<std::string> lines;   // everything logged
  std::vector<std::string> stacks;  // of the exceptions logged

  // Classes, host, stored language and log handler are all in place before the scene loads, so
  // startup code finds them and its messages are captured. The check for errors comes after
  // parsing but before the scene starts; errors raised by LoadScene or the first Step stay in the
  // list for the test to judge.
  explicit SpeechGame(const json& scene, bool withActivity = true, const std::string& storedLanguage = "") {
    templates::RegisterGameClasses(registry);
    if (withActivity) world.SetHost(activity);
    if (!storedLanguage.empty()) world.Preferences().SetString("Language", storedLanguage);
    world.Log().AddHandler([this](const std::string& message, const std::string& stack, engine::LogType type) {
      lines.push_back(message);
      if (type == engine::LogType::Error || type == engine::LogType::Exception) errors.push_back(message);
      if (type == engine::LogType::Exception) stacks.push_back(stack);
    });
    engine::SceneContent content = loader.LoadSceneText("scenes/test.json", scene.dump());
    EXPECT_TRUE(errors.empty()) << errors.front();
    world.LoadScene(std::move(content.scene));
    world.Step();
  }

  static engine::WorldOptions Options() {
    engine::WorldOptions options;
    options.echoLog = false;
    options.platform = engine::RuntimePlatform::Android;
    options.screenWidth = 1920;
    options.screenHeight = 1080;
    return options;
  }

  void Frames(int count) { pointer.Wait(count); }
  // Counts 60 frames to the second and rounds to the nearest frame: 3 seconds gives 180.5, cut to
  // 180 frames.
  void Seconds(double seconds) { pointer.Wait(static_cast<int>(seconds * 60 + 0.5)); }
  /// A press of the answer button, as a tap makes it (nothing while it is not pressable).
  void Press() { world.Find("AnswerButton")->GetComponent<engine::Button>()->Press(); }
  /// A message from the host to the handler, delivered between frames.
  void Host(const std::string& method, const std::string& arg) {
    // The lambda copies method and arg because it runs later, when the caller's strings may be
    // gone. Waiting one frame lets the queued message run, so a test can check its effect right
    // after this call.
    world.Post([this, method, arg] { world.SendMessage("SpeechToTextHandler", method, arg); });
    pointer.Wait(1);
  }

  SpeechToText::SpeechToTextGameManager& Manager() {
    return *world.Find("GameManager")->GetComponent<SpeechToText::SpeechToTextGameManager>();
  }
  SpeechToText::SpeechToTextAttribute& Panel() { return *world.Find("Speech")->GetComponent<SpeechToText::SpeechToTextAttribute>(); }
  std::string Shown() { return Manager().ActiveStage()->FindChild("QuestionText")->GetComponent<engine::Text>()->text; }
  bool Listening() {
    // Both signs must agree: the button refuses presses and the visualizer is switched on. A false
    // result therefore does not prove that the button is pressable again, which is why tests check
    // interactable separately.
    return !world.Find("AnswerButton")->GetComponent<engine::Button>()->interactable &&
           world.Find("Speech")->FindChild("Visualizer")->ActiveSelf();
  }
  // Sizes come in child order, so entry 0 belongs to Bar0.
  std::vector<engine::Vec2> BarSizes() {
    std::vector<engine::Vec2> sizes;
    for (const auto& bar : world.Find("Speech")->FindChild("Visualizer")->Children()) {
      sizes.push_back(bar->GetComponent<engine::RectTransform>()->SizeDelta());
    }
    return sizes;
  }
  std::vector<std::string> Methods() {
    std::vector<std::string> names;
    for (const auto& call : activity->calls) names.push_back(call.first);
    return names;
  }
  std::vector<std::string> Clips() {
    // Casting to a reference throws std::bad_cast if the world's audio backend is not the
    // recorder, so a wrong setup fails loudly instead of giving an empty list.
    return dynamic_cast<engine::AudioRecorder&>(engine::AudioSystem::Of(world).Backend()).StartedClips();
  }
};

}  // namespace speech_test
