#pragma once

// An end-quiz battle built from a small scene on Android: both fighters, the HUDs, the pop-ups,
// the question panel with four answer boxes, the intro dialogue, and, when asked, the host's
// end-quiz handler (copied in after the scene loads, as the launcher does) with a stand-in
// launcher that holds the game data and records the host's tracking events. Sounds are the bucket
// sample's; animation lengths are short so that a whole battle plays in a few seconds.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/content/bundle.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_issues.h"
#include "engine/content/content_loader.h"
#include "engine/core/host_bridge.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_driver.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/webview/recording_web_view.h"
#include "engine/webview/web_view_object.h"
#include "framework/launcher_services.h"
#include "templates/endquiz/end_quiz_battle_system.h"
#include "templates/endquiz/end_quiz_handler.h"
#include "templates/endquiz/end_quiz_hud.h"
#include "templates/endquiz/end_quiz_intro_dialogue_manager.h"
#include "templates/endquiz/end_quiz_quiz_system.h"
#include "templates/template_families.h"

namespace endquiz_test {

using json = nlohmann::json;

/// The activity: records each call as its method name and first string argument.
class Activity : public engine::HostBridge {
 public:
  // Calls are kept in the order made, so tests can check sequence as well as content.
  std::vector<std::pair<std::string, std::string>> calls;

  std::optional<std::string> IntentStringExtra(std::string_view) override { return std::nullopt; }
  std::int32_t IntentIntExtra(std::string_view, std::int32_t fallback) override { return fallback; }
  void CallActivity(std::string_view method, const std::vector<engine::HostArg>& args) override {
    // A call without arguments is recorded with an empty string. A first argument that is not a
    // string makes std::get throw, and any further arguments are dropped.
    calls.emplace_back(std::string(method), args.empty() ? "" : std::get<std::string>(args.front()));
  }
  std::string PageString(std::string_view) override { return ""; }
  std::int32_t PageInt(std::string_view) override { return 0; }
  void PageEvent(std::string_view) override {}
};

/// The launcher as the handler sees it: the game data, the picture copies, the event channel
/// (straight to the activity, as the launcher's tracker does on Android).
class StandInLauncher : public framework::LauncherServices {
 public:
  // Filled in after the component is added and before the first step, so the handler finds it
  // there when it starts.
  std::string gameData;
  std::vector<std::string> copied;

  const std::string& GameDataJSON() const override { return gameData; }
  // No file is copied: each name is only noted and answered with a path under /data/, in the same
  // order, which is why the expected pages name /data/ paths.
  std::vector<std::string> CopyPackagedFiles(const std::vector<std::string>& names) override {
    std::vector<std::string> paths;
    for (const std::string& name : names) {
      copied.push_back(name);
      paths.push_back("/data/" + name);
    }
    return paths;
  }
  void TrackGameEvent(std::string_view method, const std::string& message) override {
    // Without a host the event is dropped.
    if (engine::HostBridge* host = GetWorld().Host()) host->CallActivity(method, {message});
  }
};

inline json Rect(std::vector<float> size = {100, 40}, std::vector<float> position = {0, 0}) {
  return {{"type", "RectTransform"}, {"fields", {{"sizeDelta", size}, {"anchoredPosition", position}}}};
}

// Describes one UI object. The RectTransform goes in front of the given components, so the first
// of those ends up at index 1; tests that edit the scene by position count on this.
inline json Ui(const std::string& name, std::vector<json> components, const std::vector<json>& children = {},
               json rect = Rect()) {
  components.insert(components.begin(), std::move(rect));
  // The explicit conversion makes an empty list an empty JSON array.
  return {{"name", name}, {"components", json(components)}, {"children", json(children)}};
}

// The sound does not play on start. Without a clip the field is left out altogether.
inline json Audio(const char* clip = nullptr, float volume = 1) {
  json fields = {{"playOnStart", false}, {"volume", volume}};
  if (clip) fields["clip"] = std::string("sounds/") + clip + ".wav";
  return {{"type", "AudioSource"}, {"fields", fields}};
}

inline json Text(const std::string& text = "") { return {{"type", "Text"}, {"fields", {{"text", text}}}}; }
inline json Image() { return {{"type", "Image"}}; }

/// An animator with one looping state and the parameters named.
inline json Animator(const std::vector<std::string>& triggers, const std::vector<std::string>& bools = {},
                     double length = 1, bool loop = true) {
  // Starting from an array keeps the field a list even when no parameter is named; a plain json
  // value would stay null.
  json parameters = json::array();
  for (const std::string& name : triggers) parameters.push_back({{"name", name}, {"type", "Trigger"}});
  for (const std::string& name : bools) parameters.push_back({{"name", name}, {"type", "Bool"}});
  // The entry state must carry the name of the single state above it. Its length and loop flag
  // come from the caller, as a heart's animation is short and plays once.
  return {{"type", "Animator"},
          {"fields",
           {{"states", {{{"name", "Play"}, {"length", length}, {"loop", loop}}}}, {"entryState", "Play"}, {"parameters", parameters}}}};
}

// Settings for one battle; the defaults give a scene that passes the contract check. With the
// handler on, the host's questions replace the scene's, so the question count matters only without
// it.
struct BattleOptions {
  int questions = 5;  // the scene's own questions (answers "right", "wrong", "wrong")
  int hearts = 3;
  // For the player only. More health than hearts is reported by the contract check, so the two are
  // raised together.
  int maxHealth = 3;
  bool withHandler = true;
  std::optional<std::string> gameData;  // none: FiveQuestions()
};

// A fighter's station, with the unit as its first child and the effect shown for its opponent's
// attack as the second.
inline json Station(const std::string& name, const std::string& unitName, int maxHealth) {
  // The five sounds stand in the order attack, damage, win, lose, status, and fewer than five fail
  // the contract check. The spelling of the field and object names belongs to the scene format and
  // must be kept.
  json unit = {{"name", "Unit"},
               {"components",
                {{{"type", "EndQuizUnit"},
                  {"fields",
                   {{"maxHealth", maxHealth},
                    {"unitName", unitName},
                    {"animAttribute",
                     {{"unitAnimLength",
                       {{"introTime", 0.5}, {"idleTime", 0.1}, {"attackTime", 0.3}, {"statusTime", 0.2}, {"winTime", 0.2},
                        {"loseTime", 0.2}}},
                      {"opponetEffectAnimLength", {{"attackTime", 0.3}}}}}}}},
                 Animator({"gameStart", "doAttack", "getDamage", "getStatus", "isWin"}, {"isLose"}), Audio("pick"),
                 Audio("drop"), Audio("winner"), Audio("wrong"), Audio("correct")}}};
  json effect = {{"name", "OpponetAttackEffect"}, {"components", {Animator({"getDamage", "getStatus"})}}};
  return {{"name", name}, {"children", {unit, effect}}};
}

// Puts the whole scene together as JSON. Tests index into the result, for example objects[1] for
// the battle and its children[1] for the UI, so new parts belong at the end of a list.
inline json BattleScene(const BattleOptions& options) {
  std::vector<json> hearts;
  for (int i = 0; i < options.hearts; ++i) {
    hearts.push_back(Ui("Heart" + std::to_string(i), {Image(), Animator({}, {}, 0.1, false)}, {Ui("HeartDamaged", {Image()})}));
  }
  std::vector<json> boxes;
  for (int i = 0; i < 4; ++i) {
    // The boxes form a grid of two by two: Box0 at (-200, 60), Box1 at (200, 60), Box2 at (-200,
    // -60) and Box3 at (200, -60). Questions here have at most three answers, so Box3 stays
    // without one.
    boxes.push_back(Ui("Box" + std::to_string(i), {Image(), {{"type", "EndQuizPlayerSingleDialogBox"}}},
                       {Ui("ActiveImage", {Image()}), Ui("Text", {Text()})}, Rect({300, 100}, {i % 2 ? 200.f : -200.f, i < 2 ? 60.f : -60.f})));
  }
  json questions = json::array();
  for (int i = 0; i < options.questions; ++i) {
    questions.push_back({{"theQuestion", "Q" + std::to_string(i)}, {"answers", {"right", "wrong", "wrong"}}, {"trueAnswer", 0}});
  }
  // One dialogue with two speakers and three lines in all. Each speaker's name plus "Avatar" is
  // the name of a picture object in the dialogue box below.
  json dialog = {{{"name", "Both"},
                  {"dialog", {{{"name", "Hero"}, {"sentences", {"Hi!", "Ready?"}}}, {{"name", "Dragon"}, {"sentences", {"Grr"}}}}}}};
  // The reference resolution equals the test screen, so the canvas scale is 1 and one unit is one
  // pixel; the expected web view rectangle relies on this.
  json battleUI = Ui(
      "BattleUI",
      {{{"type", "Canvas"}, {"fields", {{"renderMode", "ScreenSpaceOverlay"}}}},
       {{"type", "CanvasScaler"},
        {"fields", {{"uiScaleMode", "ScaleWithScreenSize"}, {"referenceResolution", {1920, 1080}}, {"screenMatchMode", "Expand"}}}}},
      {Ui("PlayerHUD", {{{"type", "EndQuizHUD"}}}, {Ui("Name", {Text()}), Ui("Health", {}, hearts)}),
       Ui("EnemyHUD", {{{"type", "EndQuizHUD"}}},
          {Ui("Name", {Text()}),
           Ui("Health", {{{"type", "Slider"}}}, {Ui("HealthBar", {Image()}), Ui("StatusText", {Text("Stunned!")})})}),
       Ui("PopUp", {}, {Ui("Panel", {Image()}), Ui("TruePopUp", {Image(), Audio("correct")}), Ui("FalsePopUp", {Image(), Audio("wrong")})}),
       Ui("QuestionUI", {{{"type", "EndQuiz_QuizSystem"}, {"fields", {{"questionSet", questions}}}}},
          {Ui("QuizStatus", {}, {Ui("QuizNumber", {Text()})}),
           Ui("EnemyDialog", {}, {Ui("DialogBox", {Image()}, {Ui("Text", {Text()}, {}, Rect({800, 200}, {0, 300}))}, Rect({900, 260}, {0, 0}))}),
           Ui("PlayerDialog", {},
              {Ui("DialogBox", {{{"type", "EndQuizPlayerDialogBoxController"}}}, boxes, Rect({800, 300}, {0, -200})),
               Ui("AnswerButton", {Image(), {{"type", "Button"}}, Audio("pick")}, {}, Rect({200, 80}, {600, -400})),
               Ui("Webview", {}, {}, Rect({1000, 320}, {-100, -200}))})},
          {{"type", "RectTransform"}, {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}}),
       Ui("IntroDialog", {{{"type", "EndQuizIntroDialogueManager"}, {"fields", {{"dialogOptions", dialog}}}}},
          {Ui("DialogBox", {Image(), Animator({"Pop"})},
              {Ui("TextBox", {Image(), {{"type", "Button"}}},
                  {Ui("Name", {}, {Ui("Text", {Text()})}), Ui("Text", {Text()}), Ui("Pointer", {Image(), Animator({}, {"pointerActive"})})}),
               Ui("Ava", {}, {Ui("HeroAvatar", {Image()}), Ui("DragonAvatar", {Image()})})})})},
      {{"type", "RectTransform"}});
  // Braces around a single JSON value can be taken for that value itself, so json::array spells
  // out a list of one.
  json camera = {{"name", "Main Camera"}, {"tag", "MainCamera"}, {"transform", {{"position", {0, 0, -10}}}},
                 {"components", json::array({{{"type", "Camera"}}})}};
  // The battle's parts look for the system under exactly this name, EndQuizBattle/GameManager.
  json manager = {{"name", "GameManager"}, {"components", json::array({{{"type", "EndQuizBattleSystem"}}, Audio("instruction1", 0.8f)})}};
  // The enemy's health is left at 0 because the battle sets it from the number of questions, 3 for
  // five.
  json battle = {{"name", "EndQuizBattle"},
                 {"children", json::array({manager, battleUI, Station("PlayerBattleStation", "Kiki", options.maxHealth),
                                           Station("EnemyBattleStation", "Dragon", 0)})}};
  json events = {{"name", "EventSystem"}, {"components", json::array({{{"type", "EventSystem"}}})}};
  // The handler, the spawner and the placeholder are templates, not scene objects, and refer to
  // one another by "#" and name. The handler must be first in the list, as EndQuizGame takes it
  // from the front.
  json handler = {{"name", "EndQuizHandler"},
                  {"components", json::array({{{"type", "EndQuizHandler"}, {"fields", {{"webViewSpawner", "#WebViewSpawner"}}}}})}};
  json spawner = {{"name", "WebViewSpawner"},
                  {"components", json::array({Rect({0, 0}), {{"type", "WebViewSpawner"}, {"fields", {{"webViewPlaceholder", "#WebViewPlaceholder"}}}}})}};
  // Short patterns in place of real page code, so that a test can write out the expected page in
  // full. {0} and {1} are filled in, and doubled braces come out as single ones.
  json view = {{"type", "EndQuizWebView"},
               {"fields",
                {{"htmlWrapper", "<style>{0}</style>{1}"},
                 {"questionStyle", "q{{color:{0};size:{1}}}"},
                 {"answersStyle", "a{{box:{0};color:{1};size:{2}}}"},
                 {"answersDiv", "<b id='{0}'>{1}</b>"},
                 {"javascript", "choose({0},{1})"}}}};
  json placeholder = {{"name", "WebViewPlaceholder"}, {"components", json::array({Rect({0, 0}), view})}};
  json scene = {{"format", 1},
                {"objects", json::array({camera, battle, events})},
                {"templates", json::array({handler, spawner, placeholder})}};
  return scene;
}

/// A host question with its answers; `right` the position of the right answer (-1: none).
inline json HostQuestion(const std::string& serial, int rank, const std::string& contents, std::vector<std::string> answers, int right) {
  json list = json::array();
  for (std::size_t a = 0; a < answers.size(); ++a) {
    // An answer's rank is its position. Positions start at 0, so a `right` of -1 matches none of
    // them.
    list.push_back({{"contents", answers[a]}, {"rightAnswer", static_cast<int>(a) == right}, {"rank", static_cast<int>(a)}});
  }
  return {{"serial", serial}, {"rank", rank}, {"contents", contents}, {"answers", list}};
}

/// Five questions q0..q4, each with three answers, the right one at rank `q % 3`.
inline std::string FiveQuestions() {
  json questions = json::array();
  for (int q = 0; q < 5; ++q) {
    // The right ranks run 0, 1, 2, 0, 1, so a test that always chose the same box would not pass
    // by luck.
    questions.push_back(HostQuestion("q" + std::to_string(q), q, "<p>Question " + std::to_string(q) + "</p>",
                                     {"<p>A</p>", "<p>B</p>", "<p>C</p>"}, q % 3));
  }
  return json{{"questions", questions}}.dump();
}

// Goes up from this header by four: its folder, templates, tests and then the root that also holds
// examples. Moving the header to another depth breaks the path.
inline std::filesystem::path SampleBundle() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "examples" / "bucket" /
         "bucket";
}

// Members are built in the order declared: the world before the log and input objects that use it,
// and the registry, bundle and issues before the loader that refers to them. The log callback
// keeps `this`, so an instance must stay where it was made.
struct EndQuizGame {
  std::shared_ptr<Activity> activity = std::make_shared<Activity>();
  engine::World world{Options()};
  engine::ComponentRegistry registry;
  engine::ContentIssues issues{&world.Log()};
  engine::Bundle bundle{SampleBundle()};
  engine::ContentLoader loader{registry, bundle, issues};
  engine::InputDriver pointer{world};
  engine::Ref<StandInLauncher> launcher;
  std::vector<std::string> errors;      // errors and exceptions logged
  std::vector<std::string> exceptions;  // exceptions only
  std::vector<std::string> lines;       // everything logged

  explicit EndQuizGame(const BattleOptions& options = {}) {
    templates::RegisterGameClasses(registry);
    world.SetHost(activity);
    // Attached before the scene is loaded, so that loading problems are caught too. An exception
    // is put in both lists, so an empty `errors` also means no exception.
    world.Log().AddHandler([this](const std::string& message, const std::string&, engine::LogType type) {
      lines.push_back(message);
      if (type == engine::LogType::Error || type == engine::LogType::Exception) errors.push_back(message);
      if (type == engine::LogType::Exception) exceptions.push_back(message);
    });
    engine::SceneContent content = loader.LoadSceneText("scenes/battle.json", BattleScene(options).dump());
    EXPECT_TRUE(errors.empty()) << errors.front();
    // The shared pointer keeps the template at hand for Instantiate once the scene itself has been
    // moved into the world.
    std::shared_ptr<const engine::ObjectTemplate> handler = content.templates.front();
    world.LoadScene(std::move(content.scene));
    // The launcher and its data must be in place before the handler is added and the first step
    // runs.
    launcher = world.CreateObject("Manager").AddComponent<StandInLauncher>();
    launcher->gameData = options.gameData.value_or(FiveQuestions());
    // The name is set explicitly because Handler() looks the object up by it.
    if (options.withHandler) world.Instantiate(handler->Root(), {0, 0, 0}, {0, 0, 0}).name = "EndQuizHandler";
    // One frame, so the battle has already set itself up when the constructor returns; tests read
    // the enemy's health straight away.
    world.Step();
  }

  // Static because it supplies the world's initializer, before the rest of the object exists.
  static engine::WorldOptions Options() {
    engine::WorldOptions options;
    options.echoLog = false;
    options.platform = engine::RuntimePlatform::Android;
    options.screenWidth = 1920;
    options.screenHeight = 1080;
    return options;
  }

  void Frames(int count) { pointer.Wait(count); }
  // Sixty frames make a second. Adding 0.5 rounds to the nearest frame, so 0.2 seconds are 12
  // frames even if the product falls just below 12.
  void Seconds(double seconds) { pointer.Wait(static_cast<int>(seconds * 60 + 0.5)); }
  /// Runs frames until `done` holds, at most `seconds` of them; false if it never did.
  template <class Done>
  bool Until(Done done, double seconds = 20) {
    // The condition is tested before each frame, so one that already holds costs no time. At the
    // default 20 seconds the limit is 1200 frames.
    for (int frame = 0; frame < seconds * 60; ++frame) {
      if (done()) return true;
      pointer.Wait(1);
    }
    // A last look, since the final frame may have been the one that made it true.
    return done();
  }

  endQuizBattle::EndQuizBattleSystem& Battle() {
    return *world.Find("GameManager")->GetComponent<endQuizBattle::EndQuizBattleSystem>();
  }
  endQuizBattle::EndQuiz_QuizSystem& Quiz() { return *world.Find("QuestionUI")->GetComponent<endQuizBattle::EndQuiz_QuizSystem>(); }
  // Valid only in a game built with the handler; without it there is no such object to
  // dereference.
  endQuizBattleHandler::EndQuizHandler& Handler() {
    return *world.Find("EndQuizHandler")->GetComponent<endQuizBattleHandler::EndQuizHandler>();
  }
  engine::Button& AnswerButton() { return *world.Find("AnswerButton")->GetComponent<engine::Button>(); }

  /// Taps through the intro dialogue (twice a line: once to show it whole, once to move on).
  void FinishIntro() {
    // The text box takes taps once the dialogue has begun.
    ASSERT_TRUE(Until([this] { return !Battle().dialogueManager->dialogText->text.empty(); }));
    // The condition also does the tapping: one press per frame until the dialogue reports its end.
    // The box is looked up each time, as it may be gone once the dialogue is put away.
    ASSERT_TRUE(Until([this] {
      if (Battle().dialogueManager->intoDialogFinished) return true;
      if (const auto box = world.Find("TextBox")) box->GetComponent<engine::Button>()->Press();
      return false;
    }));
  }
  /// Waits until the panel is up for the next question (the views shown a frame later).
  bool WaitForQuestion() {
    // Both parts are needed, as the question state can begin a frame before the view is visible. A
    // battle without the handler has no such view and must wait on isQuestionState alone.
    return Until([this] { return Quiz().isQuestionState && Shown("WebViewObjectPlayer_DialogBox"); });
  }
  /// The view hosted by that object, when it is shown.
  engine::RecordingWebViewPage* Shown(const char* object) {
    const engine::Ref<engine::SceneObject> host = world.Find(object);
    engine::WebViewObject* view = host ? host->GetComponent<engine::WebViewObject>().Get() : nullptr;
    // A missing object, one without a web view and a hidden view all give null, so callers can
    // simply poll.
    if (!view || !view->GetVisibility()) return nullptr;
    return dynamic_cast<engine::RecordingWebViewPage*>(view->Page());
  }
  /// A click on an answer box inside the page, then the answer button.
  void Click(const std::string& message) {
    // Sends the text to the view's object under the method name PageMessage, then runs a frame so
    // that the choice is taken before the button is pressed.
    world.SendMessage("WebViewObjectPlayer_DialogBox", "PageMessage", message);
    Frames(1);
  }
  void Answer(int rank) {
    Click("EventClick_Box" + std::to_string(rank));
    AnswerButton().Press();
    // These 18 frames cover the judging, the event to the host and the removal of the views, all
    // of which tests check right after.
    Seconds(0.3);
  }
  /// The host's calls of one method, their JSON arguments in order.
  std::vector<std::string> Calls(const std::string& method) const {
    std::vector<std::string> found;
    for (const auto& [name, arg] : activity->calls) {
      if (name == method) found.push_back(arg);
    }
    return found;
  }
  /// The serial of the question the battle asks now.
  std::string AskedSerial() { return Handler().CurrentHostQuestion()->serial; }
  /// The rank of the right answer to the question asked now (-1 when none is right).
  int RightRank() {
    // The rank is returned and not the position in the list, since the rank is what the page's
    // click message names.
    const auto* asked = Handler().CurrentHostQuestion();
    for (const auto& answer : asked->answers) {
      if (answer.rightAnswer) return answer.rank;
    }
    return -1;
  }
};

}  // namespace endquiz_test
