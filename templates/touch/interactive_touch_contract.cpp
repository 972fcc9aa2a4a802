/*
 * Checks a scene of the first tapping game in two passes. It gathers the objects tagged as stages
 * from the whole scene, then tests each one's number and contents. Numbers are read from the
 * object names and must fit the count of stages found, so the first pass has to finish before the
 * second starts. Findings go through the shared checker into the issue list.
 */
#include "templates/touch/interactive_touch_contract.h"

#include <charconv>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/content_loader.h"
#include "engine/render/sprite_renderer.h"
#include "templates/touch/game_manager_interactive_touch.h"
#include "templates/touch/interactive_touch_stage_attribute.h"
#include "templates/touch/response_correct.h"
#include "templates/touch/response_wrong.h"
#include "templates/touch/touch_scene_checker.h"

namespace IntTouch {

namespace {

// Goes on below a tagged object too, so a stage nested inside another is collected as a stage of
// its own.
void CollectTagged(const engine::SceneObject& object, std::vector<const engine::SceneObject*>& out) {
  if (object.tag == "Stage") out.push_back(&object);
  for (const auto& child : object.Children()) CollectTagged(*child, out);
}

// The stage number: the name without every "Stage"; 0 when that is not a whole number.
int NumberOf(const std::string& name) {
  std::string digits;
  for (std::size_t at = 0; at < name.size();) {
    // Each "Stage" is skipped wherever it stands and the other characters are kept in order:
    // "Stage12" leaves "12", and "2Stage1" leaves "21".
    if (name.compare(at, 5, "Stage") == 0) {
      at += 5;
    } else {
      digits += name[at++];
    }
  }
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // The parse must use up the whole rest. "Stage2b" stops at the b and "Stage 3" fails on the
  // space, so both give 0, which the caller rejects as out of range.
  return !digits.empty() && error == std::errc() && end == digits.data() + digits.size() ? number : 0;
}

// The response type is a template parameter so that right and wrong items share one check; the
// string is only its name for the message.
template <class Response>
void CheckItems(touch::TouchSceneChecker& check, const engine::SceneObject& container, const char* response) {
  for (const auto& item : container.Children()) {
    check.Needs<Response>(*item, response);
    const engine::Ref<engine::SpriteRenderer> picture = item->GetComponent<engine::SpriteRenderer>();
    if (!picture || !picture->sprite) check.Error(*item, "needs a SpriteRenderer with a sprite (the item is pressed through its outline)");
    // The child count is tested first, so ChildAt(0) is read only when a child exists.
    if (item->ChildCount() == 0 || !item->ChildAt(0).GetComponent<engine::SpriteRenderer>()) {
      check.Error(*item, "needs a first child with a SpriteRenderer (its chosen picture)");
    }
  }
}

void CheckStage(touch::TouchSceneChecker& check, const engine::SceneObject& stage) {
  check.Needs<InteractiveTouchStageAttribute>(stage, "InteractiveTouchStageAttribute");
  // When the container is not found, its item checks are skipped, and the other container is still
  // looked at.
  if (const auto* right = check.Child(stage, "TrueContainer", "the right items")) {
    if (right->ChildCount() == 0) check.Warning(*right, "holds no right item, so the stage cannot be won");
    CheckItems<ResponseCorrect>(check, *right, "ResponseCorrect");
  }
  if (const auto* wrong = check.Child(stage, "FalseContainer", "the wrong items")) CheckItems<ResponseWrong>(check, *wrong, "ResponseWrong");
}

}  // namespace

void CheckInteractiveTouchContract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues) {
  touch::TouchSceneChecker check(*content.scene, file, issues);
  const GameManagerInteractiveTouch* manager = check.FindComponent<GameManagerInteractiveTouch>();
  if (!manager) return;
  const engine::SceneObject& managerObject = manager->Object();
  if (managerObject.GetComponents<engine::AudioSource>().size() < 2) {
    check.Error(managerObject, "needs two AudioSources: the background music and the game-won sound");
  }
  std::vector<const engine::SceneObject*> stages;
  for (const auto& root : content.scene->Roots()) CollectTagged(*root, stages);
  if (stages.empty()) check.Error(managerObject, "the scene needs stages: objects tagged \"Stage\" named Stage1, Stage2 …");
  std::map<int, const engine::SceneObject*> numbered;
  for (const engine::SceneObject* stage : stages) {
    const int number = NumberOf(stage->name);
    // N stages with distinct numbers from 1 to N leave no gap. Of three stages numbered 1, 2 and
    // 4, the last exceeds 3 and is reported.
    if (number < 1 || number > static_cast<int>(stages.size())) {
      check.Error(*stage, "a stage is named \"Stage\" and its number, 1 to " + std::to_string(stages.size()));
    } else if (!numbered.emplace(number, stage).second) {
      check.Error(*stage, "another stage has the number " + std::to_string(number));
    }
    // Runs even when the number was rejected, so one pass reports naming and content problems
    // together.
    CheckStage(check, *stage);
  }
}

}  // namespace IntTouch
