/*
 * Reports what a tapping scene lacks and which stages cannot be won as set up.
 * CheckInteractiveTouchV2Contract finds the manager, walks its stages, and passes the items to
 * CheckItem and their container to CheckWinnable, which gathers values and correct items and tests
 * them against the manager's win flags. The parts behind optional flags are checked once, after
 * the stages. All findings go through one TouchSceneChecker built on the caller's issues.
 */
#include "templates/touch/interactive_touch_v2_contract.h"

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/content_loader.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "templates/touch/interactive_touch_v2_game_manager.h"
#include "templates/touch/interactive_touch_v2_item.h"
#include "templates/touch/interactive_touch_v2_item_container.h"
#include "templates/touch/reset_button.h"
#include "templates/touch/touch_scene_checker.h"

namespace IntTouchV2 {

namespace {

// Targets past this are not checked for reachability (the check is a subset sum).
constexpr int kLargestCheckedTarget = 100000;

// Tells whether some of the values, each used at most once, add up to the target, by marking the
// sums that can be formed. A target of 0 is reached by the empty set.
bool SubsetReaches(const std::vector<int>& values, int target) {
  if (target < 0) return false;
  if (target > kLargestCheckedTarget) return true;
  std::vector<bool> reachable(static_cast<std::size_t>(target) + 1, false);
  reachable[0] = true;
  for (int value : values) {
    if (value < 0) return true;  // negative values: too unusual to judge
    // Sums are walked downwards so that a value is not used twice: with the single value 2 and
    // target 4, sum 4 reads entry 2 before that is marked, so 4 stays out of reach. Walking
    // upwards would reach it as 2 + 2.
    for (int sum = target; sum >= value && value > 0; --sum) reachable[sum] = reachable[sum] || reachable[sum - value];
  }
  return reachable[target];
}

void CheckItem(touch::TouchSceneChecker& check, const engine::SceneObject& item) {
  check.Needs<InteractiveTouchV2Item>(item, "InteractiveTouchV2Item");
  check.Needs<engine::Button>(item, "Button (the item is tapped)");
  check.Needs<engine::Image>(item, "Image (its look while locked)");
  check.Needs<engine::AudioSource>(item, "AudioSource (played when tapped)");
  check.Needs<engine::ParticleSystem>(item, "ParticleSystem (sparkles when tapped)");
}

void CheckWinnable(touch::TouchSceneChecker& check, const InteractiveTouchV2GameManager& manager,
                   const InteractiveTouchV2ItemContainer& container) {
  std::vector<int> values;
  int correct = 0;
  for (const auto& object : container.Object().Children()) {
    const InteractiveTouchV2Item* item = object->GetComponent<InteractiveTouchV2Item>().Get();
    // CheckItem has already reported an item without this component, so it is passed over here.
    if (!item) continue;
    values.push_back(item->value);
    if (item->isCorrectItem) ++correct;
  }
  const engine::SceneObject& at = container.Object();
  if (manager.winByCounter && !SubsetReaches(values, container.counterAnswerValue)) {
    check.Warning(at, "no set of the items' values adds up to the target " + std::to_string(container.counterAnswerValue) +
                          ", so the stage cannot be won");
  }
  // With 3 correct items, a limit of 4 draws the warning and so does 0, while 3 passes.
  if (manager.winByMaxTouch && (container.itemMaxTouch <= 0 || container.itemMaxTouch > correct)) {
    check.Warning(at, "itemMaxTouch " + std::to_string(container.itemMaxTouch) + " taps cannot all be on the " +
                          std::to_string(correct) + " correct items, so the stage cannot be won");
  }
  // The default rule compares the correct items touched with the correct items present, and 0
  // equals 0 as soon as anything is tapped.
  if (!manager.winByCounter && !manager.winByMaxTouch && correct == 0) {
    check.Warning(at, "no item is correct, so the first tap wins the stage");
  }
}

}  // namespace

void CheckInteractiveTouchV2Contract(const engine::SceneContent& content, std::string_view file,
                                     engine::ContentIssues& issues) {
  touch::TouchSceneChecker check(*content.scene, file, issues);
  const InteractiveTouchV2GameManager* manager = check.FindComponent<InteractiveTouchV2GameManager>();
  if (!manager) return;
  const engine::SceneObject& managerObject = manager->Object();
  if (const engine::SceneObject* stages = check.Stages(managerObject, "InteractiveTouchV2GameManager")) {
    for (const auto& stage : stages->Children()) {
      check.StageSounds(*stage);
      const engine::SceneObject* items = check.Child(*stage, "Item", "the stage's items");
      // CheckWinnable needs the container itself, so a stage without one is left once its error is
      // reported, and the next stage is still checked.
      if (!items || !check.Needs<InteractiveTouchV2ItemContainer>(*items, "InteractiveTouchV2ItemContainer")) continue;
      for (const auto& item : items->Children()) CheckItem(check, *item);
      CheckWinnable(check, *manager, *items->GetComponent<InteractiveTouchV2ItemContainer>());
    }
  }
  if (manager->useCounterText) check.Named<engine::Text>(managerObject, "CounterText", "Text", "useCounterText");
  if (manager->useResetButton) {
    if (const auto* reset = check.Named<engine::Button>(managerObject, "ResetButton", "Button", "useResetButton")) {
      check.Needs<resetButton::ResetButton>(*reset, "ResetButton");
    }
  }
  if (manager->useTimer) check.TimerAndPopUp(managerObject, managerObject.Parent().Get());
}

}  // namespace IntTouchV2
