/*
 * Checks each stage of a scene run by a RouletteV3GameManager for its answer button, sounds and
 * wheels, then each wheel and its items. Stage passes wheels to Wheel, which passes items to Item
 * and gathers the values of active ones to compare with the wheel's wanted values. A repeated
 * wanted value is only a warning; the other findings made here are errors.
 */
#include "templates/roulette/roulette_v3_contract.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "framework/stage_attribute.h"
#include "templates/roulette/roulette_scene_checker.h"
#include "templates/roulette/roulette_v3_game_manager.h"
#include "templates/roulette/roulette_v3_item.h"
#include "templates/roulette/roulette_v3_logic.h"

namespace roulette {

namespace {

class V3Checker : public RouletteSceneChecker {
 public:
  using RouletteSceneChecker::RouletteSceneChecker;

  void Stage(const engine::SceneObject& stage) {
    const engine::Ref<engine::SceneObject> button = stage.FindChild("AnswerButton");
    if (!button) {
      Error(stage, "needs a child \"AnswerButton\" (the answer is judged when it is pressed)");
    } else {
      Needs<engine::Button>(*button, "Button");
    }
    Needs<framework::StageAttribute>(stage, "StageAttribute (its winner, correct and wrong sounds)");
    const engine::SceneObject* wheels = StageWheels(stage);
    if (!wheels) return;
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
      // An item switched off itself or through a parent below the wheel adds no value, so a wanted
      // value it alone holds is reported as missing.
      if (ActiveUnder(item->Object(), wheel)) values.push_back(item->value);
    }
    std::vector<std::string> seen;
    for (const std::string& wanted : logic->correctItemsValue) {
      // With active values A and B and wanted values A, B, A, the second A gives the warning. A
      // value absent from the wheel takes the first branch each time it is listed, so it is
      // reported as an error and never as a repeat.
      if (std::find(values.begin(), values.end(), wanted) == values.end()) {
        Error(wheel, "correctItemsValue '" + wanted + "' names no active item of this wheel, so the wheel cannot start");
      } else if (std::find(seen.begin(), seen.end(), wanted) != seen.end()) {
        Warning(wheel, "correctItemsValue lists '" + wanted + "' twice: it is found once, so the stage can never be won");
      }
      seen.push_back(wanted);
    }
  }

  void Item(const engine::SceneObject& wheel, const engine::SceneObject& item) {
    const engine::SceneObject* up = &item;
    // Three parent steps lead from the item through content and view area to the wheel. The null
    // test stops the climb above a root, and a null result then differs from the wheel and is
    // reported.
    for (int level = 0; level < 3 && up; ++level) up = up->Parent().Get();
    if (up != &wheel) Error(item, "must sit three levels below its wheel (wheel, view area, content, item)");
    Needs<engine::Collider2D>(item, "collider (it touches the wheel's window)");
    for (const char* look : {"DefaultImage", "HighlightImage", "CorrectImage"}) {
      if (!item.FindChild(look)) Error(item, std::string("needs a child \"") + look + "\" (one of its looks)");
    }
  }

 private:
  static bool ActiveUnder(const engine::SceneObject& object, const engine::SceneObject& top) {
    // The walk stops before top, so the wheel's own active flag is not looked at and items of a
    // switched-off wheel can still count.
    for (const engine::SceneObject* at = &object; at && at != &top; at = at->Parent().Get()) {
      if (!at->ActiveSelf()) return false;
    }
    return true;
  }
};

}  // namespace

void CheckRouletteV3Contract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues) {
  V3Checker check(file, issues);
  check.CheckGame<RouletteV3GameManager>(content, "RouletteV3GameManager",
                                         [&](const engine::SceneObject& stage) { check.Stage(stage); });
}

}  // namespace roulette
