#include "templates/roulette/roulette_v3_contract.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/content_issues.h"
#include "engine/content/content_loader.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "framework/stage_attribute.h"
#include "templates/roulette/roulette_v3_game_manager.h"
#include "templates/roulette/roulette_v3_item.h"
#include "templates/roulette/roulette_v3_logic.h"

namespace roulette {

namespace {

class V3Checker {
 public:
  V3Checker(std::string_view file, engine::ContentIssues& issues) : m_file(file), m_issues(issues) {}

  void Error(const engine::SceneObject& object, const std::string& message) {
    m_issues.Error(m_file, object.Path(), {}, message);
  }

  template <class T>
  void Needs(const engine::SceneObject& object, const char* what) {
    if (!object.GetComponent<T>()) Error(object, std::string("needs a ") + what);
  }

  void Stage(const engine::SceneObject& stage) {
    Needs<framework::StageAttribute>(stage, "StageAttribute (its winner, correct and wrong sounds)");
    if (stage.GetComponents<engine::AudioSource>().size() < 4) {
      Error(stage, "needs four AudioSources: instruction, winner, correct, wrong");
    }
    const engine::Ref<engine::SceneObject> button = stage.FindChild("AnswerButton");
    if (!button) {
      Error(stage, "needs a child \"AnswerButton\" (the answer is judged when it is pressed)");
    } else {
      Needs<engine::Button>(*button, "Button");
    }
    const engine::Ref<engine::SceneObject> wheels = stage.FindChild("RouletteItems");
    if (!wheels || wheels->ChildCount() == 0) {
      Error(stage, "needs a child \"RouletteItems\" with the wheels as its children");
      return;
    }
    for (const auto& wheel : wheels->Children()) Wheel(*wheel);
  }

  void Wheel(const engine::SceneObject& wheel) {
    const RouletteV3Logic* logic = wheel.GetComponent<RouletteV3Logic>().Get();
    if (!logic) {
      Error(wheel, "needs a RouletteV3Logic (every child of \"RouletteItems\" is a wheel)");
      return;
    }
    Needs<engine::ScrollView>(wheel, "ScrollView (drags the strip)");
    Needs<engine::Collider2D>(wheel, "collider, its window (items entering it become the current item)");
    Needs<engine::AudioSource>(wheel, "AudioSource (the slide sound; its clip may be empty)");
    std::vector<std::string> values;
    for (const auto& item : wheel.GetComponentsInChildren<RouletteV3Item>(true)) {
      Item(wheel, item->Object());
      if (ActiveUnder(item->Object(), wheel)) values.push_back(item->value);
    }
    std::vector<std::string> seen;
    for (const std::string& wanted : logic->correctItemsValue) {
      if (std::find(values.begin(), values.end(), wanted) == values.end()) {
        Error(wheel, "correctItemsValue '" + wanted + "' names no active item of this wheel, so the wheel cannot start");
      } else if (std::find(seen.begin(), seen.end(), wanted) != seen.end()) {
        m_issues.Warning(m_file, wheel.Path(), {},
                         "correctItemsValue lists '" + wanted + "' twice: it is found once, so the stage can never be won");
      }
      seen.push_back(wanted);
    }
  }

  void Item(const engine::SceneObject& wheel, const engine::SceneObject& item) {
    const engine::SceneObject* up = &item;
    for (int level = 0; level < 3 && up; ++level) up = up->Parent().Get();
    if (up != &wheel) Error(item, "must sit three levels below its wheel (wheel, view area, content, item)");
    Needs<engine::Collider2D>(item, "collider (it touches the wheel's window)");
    for (const char* look : {"DefaultImage", "HighlightImage", "CorrectImage"}) {
      if (!item.FindChild(look)) Error(item, std::string("needs a child \"") + look + "\" (one of its looks)");
    }
  }

 private:
  static bool ActiveUnder(const engine::SceneObject& object, const engine::SceneObject& top) {
    for (const engine::SceneObject* at = &object; at && at != &top; at = at->Parent().Get()) {
      if (!at->ActiveSelf()) return false;
    }
    return true;
  }

  std::string_view m_file;
  engine::ContentIssues& m_issues;
};

const RouletteV3GameManager* FindManager(const engine::SceneObject& object) {
  if (const RouletteV3GameManager* own = object.GetComponent<RouletteV3GameManager>().Get()) return own;
  for (const auto& child : object.Children()) {
    if (const RouletteV3GameManager* found = FindManager(*child)) return found;
  }
  return nullptr;
}

const engine::SceneObject* FindStages(const engine::SceneObject& object) {
  if (object.name == "Stage") return &object;
  for (const auto& child : object.Children()) {
    if (const engine::SceneObject* found = FindStages(*child)) return found;
  }
  return nullptr;
}

}  // namespace

void CheckRouletteV3Contract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues) {
  const engine::Scene& scene = *content.scene;
  const RouletteV3GameManager* manager = nullptr;
  const engine::SceneObject* stages = nullptr;
  for (const auto& root : scene.Roots()) {
    if (!manager) manager = FindManager(*root);
    if (!stages) stages = FindStages(*root);
  }
  if (!manager) return;
  V3Checker check(file, issues);
  if (manager->Object().name != "GameManager") {
    check.Error(manager->Object(), "the RouletteV3GameManager must be on the object named \"GameManager\" (wheels find it by that name)");
  }
  if (!stages || stages->ChildCount() == 0) {
    check.Error(manager->Object(), "the scene needs an object \"Stage\" with the stages as its children");
    return;
  }
  for (const auto& stage : stages->Children()) check.Stage(*stage);
}

}  // namespace roulette
