/*
 * Reports the parts that the multiple-choice game looks up by name or type and that a scene lacks.
 * It goes from the manager to its stages, then through each stage's parts. A missing part is
 * reported and the checks below it are skipped, while its siblings are still checked, so one run
 * can list several mistakes.
 */
#include "templates/touch/interactive_touch_wt_contract.h"

#include "engine/content/content_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "templates/touch/interactive_touch_v2_item_container.h"
#include "templates/touch/interactive_touch_wt_answer_button.h"
#include "templates/touch/interactive_touch_wt_game_manager.h"
#include "templates/touch/interactive_touch_wt_item.h"
#include "templates/touch/touch_scene_checker.h"

namespace intTouch_wt {

namespace {

void CheckStage(touch::TouchSceneChecker& check, const engine::SceneObject& stage) {
  check.StageSounds(stage);
  if (const auto* answer = check.Child(stage, "AnswerButton", "pressed to answer")) {
    check.Needs<engine::Button>(*answer, "Button");
    check.Needs<InteractiveTouchWTAnswerButton>(*answer, "InteractiveTouchWTAnswerButton");
  }
  if (const auto* list = check.Child(stage, "ItemContainer", "the list of items")) {
    check.Needs<engine::ScrollView>(*list, "ScrollView (the list scrolls)");
    // The same path is used by InitializeIntTouchWTGameManager, which throws when the container is
    // not found there, so both places must change together.
    const engine::Ref<engine::SceneObject> items = list->FindPath("ViewArea/Items");
    if (!items || !items->GetComponent<IntTouchV2::InteractiveTouchV2ItemContainer>()) {
      check.Error(*list, "needs \"ViewArea/Items\" with an InteractiveTouchV2ItemContainer (the items are its children)");
    } else {
      for (const auto& item : items->Children()) {
        check.Needs<engine::Button>(*item, "Button (the item is chosen)");
        check.Needs<engine::Image>(*item, "Image (its pictures)");
        // Without the item component there are no attributes to read, so the loop moves on to the
        // next item.
        if (!check.Needs<InteractiveTouchWTItem>(*item, "InteractiveTouchWTItem")) continue;
        // An item without attributes counts as not correct and has empty sprite sets for its
        // selected and answered looks, which is hard to notice while playing.
        if (!item->GetComponent<InteractiveTouchWTItem>()->attributes) {
          check.Error(*item, "needs its attributes (an InteractiveTouchWTItemAttribute data asset)");
        }
      }
    }
  }
  // The game itself only logs an error for a missing question button and plays on without the
  // window; here it is checked like the other parts.
  if (const auto* button = check.Child(stage, "QuestionButton", "opens the question window")) check.Needs<engine::Button>(*button, "Button");
  if (const auto* question = check.Child(stage, "Question", "the question window")) {
    const engine::Ref<engine::SceneObject> exit = question->FindPath("Panel/Exit");
    if (!exit || !exit->GetComponent<engine::Button>()) check.Error(*question, "needs \"Panel/Exit\" with a Button (closes the window)");
  }
}

}  // namespace

void CheckInteractiveTouchWTContract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues) {
  touch::TouchSceneChecker check(*content.scene, file, issues);
  const InteractiveTouchWTGameManager* manager = check.FindComponent<InteractiveTouchWTGameManager>();
  if (!manager) return;
  if (const engine::SceneObject* stages = check.Stages(manager->Object(), "InteractiveTouchWTGameManager")) {
    for (const auto& stage : stages->Children()) CheckStage(check, *stage);
  }
}

}  // namespace intTouch_wt
