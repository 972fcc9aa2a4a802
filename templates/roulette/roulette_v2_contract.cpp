/*
 * Checks each stage of a scene run by a RouletteV2GameManager, going down from stage to wheel to
 * strip item and reporting what is missing. CheckGame finds the manager and calls Stage per stage,
 * which hands each wheel on to Wheel. A missing part ends the descent only where nothing below it
 * can be examined, so other mistakes still show up in the same run.
 */
#include "templates/roulette/roulette_v2_contract.h"

#include <set>
#include <string>

#include "engine/physics/collider_2d.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_view.h"
#include "framework/stage_attribute.h"
#include "templates/roulette/roulette_scene_checker.h"
#include "templates/roulette/roulette_v2_game_manager.h"
#include "templates/roulette/roulette_v2_item.h"
#include "templates/roulette/roulette_v2_logic.h"

namespace roulette {

namespace {

class V2Checker : public RouletteSceneChecker {
 public:
  using RouletteSceneChecker::RouletteSceneChecker;

  void Stage(const engine::SceneObject& stage) {
    Needs<framework::StageAttribute>(stage, "StageAttribute (its winner, correct and wrong sounds)");
    const engine::SceneObject* wheels = StageWheels(stage);
    if (!wheels) return;
    std::set<std::string> names;
    for (const auto& wheel : wheels->Children()) {
      // insert gives false in second for a name already in the set: with wheels A, B, A the third
      // is reported. RouletteV2Logic tells wheels apart by object name, so names must differ. The
      // duplicate is still checked below.
      if (!names.insert(wheel->name).second) {
        Error(*wheel, "shares its name with another wheel of the stage; both would take the same items");
      }
      Wheel(*wheel);
    }
  }

  void Wheel(const engine::SceneObject& wheel) {
    const RouletteV2Logic* logic = wheel.GetComponent<RouletteV2Logic>().Get();
    if (!logic) {
      Error(wheel, "needs a RouletteV2Logic (every child of \"RouletteItems\" is a wheel)");
      return;
    }
    Needs<engine::ScrollView>(wheel, "ScrollView (drags the strip)");
    Needs<engine::Collider2D>(wheel, "collider, its window (items entering it become the current item)");
    const engine::Ref<engine::SceneObject> content = wheel.FindPath("ViewArea/Content");
    if (!content) {
      Error(wheel, "needs the children \"ViewArea\" and its \"Content\", the strip of items");
      return;
    }
    bool found = false;
    for (const auto& item : content->Children()) {
      Needs<RouletteV2Item>(*item, "RouletteV2Item");
      Needs<engine::CanvasGroup>(*item, "CanvasGroup (its transparency)");
      Needs<engine::Collider2D>(*item, "collider (it touches the wheel's window)");
      // Stays true after the first match while the loop goes on, as the remaining items need their
      // component checks too.
      found = found || item->name == logic->correctItem;
    }
    if (!found) Error(wheel, "correctItem '" + logic->correctItem + "' names no item of its strip, so the stage can never be won");
  }
};

}  // namespace

void CheckRouletteV2Contract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues) {
  V2Checker check(file, issues);
  check.CheckGame<RouletteV2GameManager>(content, "RouletteV2GameManager",
                                         [&](const engine::SceneObject& stage) { check.Stage(stage); });
}

}  // namespace roulette
