/*
 * Checks a roulette scene's structure before play and reports what the wheels would otherwise
 * throw over or could never satisfy. The entry function hands each stage to the checker, which
 * goes from the stage to its wheels and from a wheel to its marker, strip and items. Problems are
 * gathered as issues rather than thrown, so one run can report several.
 */
#include "templates/roulette/roulette_contract.h"

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "templates/roulette/roulette_game_manager.h"
#include "templates/roulette/roulette_logic.h"
#include "templates/roulette/roulette_scene_checker.h"
#include "templates/roulette/roulette_stage_attribute.h"

namespace roulette {

namespace {

class FirstGameChecker : public RouletteSceneChecker {
 public:
  using RouletteSceneChecker::RouletteSceneChecker;

  // Without a wheel container there is nothing further to look at, so the check of this stage ends
  // there.
  void Stage(const engine::SceneObject& stage) {
    Needs<RouletteStageAttribute>(stage, "RouletteStageAttribute (its winner, correct and wrong sounds)");
    const engine::SceneObject* wheels = StageWheels(stage, "RouletteContainer");
    if (!wheels) return;
    for (const auto& wheel : wheels->Children()) Wheel(*wheel);
  }

  // Reports a missing child and returns null, so callers must test the result before going deeper.
  const engine::SceneObject* Child(const engine::SceneObject& object, const char* name) {
    const engine::Ref<engine::SceneObject> child = object.FindChild(name);
    if (!child) Error(object, std::string("needs a child \"") + name + "\"");
    return child.Get();
  }

  void Wheel(const engine::SceneObject& wheel) {
    const RouletteLogic* logic = wheel.GetComponent<RouletteLogic>().Get();
    // The later answer check reads winValue from this component, so a child without it is reported
    // once and skipped.
    if (!logic) {
      Error(wheel, "needs a RouletteLogic (every child of \"RouletteContainer\" is a wheel)");
      return;
    }
    Needs<engine::RectTransform>(wheel, "RectTransform (its size switches between open and closed)");
    Needs<engine::ScrollView>(wheel, "ScrollView (drags the strip)");
    if (const engine::SceneObject* marker = Child(wheel, "WinMarker")) {
      Needs<engine::Button>(*marker, "Button (opens and closes the wheel)");
      Needs<engine::Image>(*marker, "Image");
      Needs<engine::RectTransform>(*marker, "RectTransform (its height drives the snapping)");
      // The child count is tested first because ChildAt(0) needs a child to exist.
      if (marker->ChildCount() == 0 || !marker->ChildAt(0).GetComponent<engine::Image>()) {
        Error(*marker, "needs a first child with an Image (the marker's fill)");
      }
    }
    Child(wheel, "Background");
    if (const engine::SceneObject* selector = Child(wheel, "Selector")) Needs<engine::RectTransform>(*selector, "RectTransform");
    const engine::SceneObject* strip = Child(wheel, "ItemContainer");
    // With no strip the answer test is skipped, so a missing strip is not also reported as a
    // missing answer.
    if (!strip) return;
    bool found = false;
    for (const char* group : {"ItemTop", "ItemCenter", "ItemBottom"}) {
      const engine::SceneObject* items = Child(*strip, group);
      if (!items) continue;
      // One match in any of the three groups is enough. The comparison is the one the running
      // wheel uses, so an item "cat" satisfies a winValue of " CAT".
      for (const auto& item : items->Children()) found = found || RouletteLogic::SameAnswer(item->name, logic->winValue);
    }
    if (!found) Error(wheel, "winValue '" + logic->winValue + "' names no item of its strip, so the stage can never be won");
  }
};

}  // namespace

void CheckRouletteContract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues) {
  FirstGameChecker check(file, issues);
  // The checker holds the file name and the issue list, so each stage reports into the caller's
  // list.
  check.CheckGame<RouletteGameManager>(content, "RouletteGameManager",
                                       [&](const engine::SceneObject& stage) { check.Stage(stage); });
}

}  // namespace roulette
