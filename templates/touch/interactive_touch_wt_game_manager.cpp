/*
 * Runs the multiple-choice game one stage at a time. For each stage it binds answerButton and
 * itemContainer, the items then fill the button's clickedItems, and CheckWinConditions compares
 * that list with the items marked correct. The verdict schedules ResetStage or NextStage by name
 * after a sound, and the stage stays locked until that call. NextStage binds both references anew,
 * since they belong to a single stage.
 */
#include "templates/touch/interactive_touch_wt_game_manager.h"

#include <algorithm>

#include "engine/core/engine_errors.h"
#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "framework/stage_attribute.h"
#include "templates/touch/interactive_touch_wt_item.h"

namespace intTouch_wt {

const engine::MethodTable& InteractiveTouchWTGameManager::Methods() const {
  using M = InteractiveTouchWTGameManager;
  // CallLater is given "ResetStage" and "NextStage" as strings, so the names here must match those
  // calls.
  static const engine::MethodTable table(GameManagerComponent::Methods(),
                                         {{"NextStage", engine::MethodTable::Bind(&M::NextStage)},
                                          {"ResetStage", engine::MethodTable::Bind(&M::ResetStage)}});
  return table;
}

void InteractiveTouchWTGameManager::OnStart() {
  GetGameTemplateRecorder().SetTemplateType(templateType);
  InitializeGameManager();
  InitializeIntTouchWTGameManager();
  SetProgressionBarGameObject(GetWorld().Find("ProgressionBarCanvas"));
}

// Needs an active stage: OnStart calls it after InitializeGameManager, and NextStage tests
// ActiveStage() first.
void InteractiveTouchWTGameManager::InitializeIntTouchWTGameManager() {
  engine::SceneObject& stage = *ActiveStage();
  const engine::Ref<engine::SceneObject> answer = stage.FindChild("AnswerButton");
  answerButton = answer ? answer->GetComponent<InteractiveTouchWTAnswerButton>() : engine::Ref<InteractiveTouchWTAnswerButton>();
  if (!answerButton) throw engine::MissingReferenceError(stage.name + " has no \"AnswerButton\" with an InteractiveTouchWTAnswerButton");
  const engine::Ref<engine::SceneObject> items = stage.FindPath("ItemContainer/ViewArea/Items");
  itemContainer = items ? items->GetComponent<IntTouchV2::InteractiveTouchV2ItemContainer>()
                        : engine::Ref<IntTouchV2::InteractiveTouchV2ItemContainer>();
  if (!itemContainer) {
    throw engine::MissingReferenceError(stage.name + " has no \"ItemContainer/ViewArea/Items\" with an InteractiveTouchV2ItemContainer");
  }
  itemContainer->InitiateScrollview();
  // Without its question button a stage is played without the question window, after one error.
  showWindowButton.Reset();
  if (!stage.FindChild("QuestionButton")) {
    GetWorld().Log().Error(stage.name + " has no \"QuestionButton\"");
    return;
  }
  InitiateQuestionButton();
  DisableQuestionWindow();
}

void InteractiveTouchWTGameManager::SetQuestionButtonPressable(bool pressable) {
  // The reference is empty in a stage without a question button, and then there is nothing to
  // lock.
  if (showWindowButton) showWindowButton->SetInteractable(pressable);
}

void InteractiveTouchWTGameManager::CheckWinConditions() {
  IntTouchV2::InteractiveTouchV2ItemContainer& container = *itemContainer;
  // Items are locked before judging, since a press during the sound would add to a selection that
  // has already been judged.
  for (const auto& record : container.allItems) record.item->GetComponent<engine::Button>()->SetInteractable(false);
  SetQuestionButtonPressable(false);
  framework::StageAttribute& stage = *ActiveStage()->GetComponent<framework::StageAttribute>();
  const auto& clicked = answerButton->clickedItems;
  const auto isClicked = [&](const engine::SceneObject& item) {
    return std::any_of(clicked.begin(), clicked.end(), [&](const engine::Ref<engine::SceneObject>& c) { return c.Get() == &item; });
  };
  // Two tests together demand an exact match. With A and B correct, selecting A, B and C fails
  // here on C, while selecting only A passes here and fails the loop below on B. An empty
  // selection also passes here, because all_of is true for an empty range, and fails below on A.
  bool right = std::all_of(clicked.begin(), clicked.end(), [](const engine::Ref<engine::SceneObject>& item) {
    return item->GetComponent<InteractiveTouchWTItem>()->IsCorrect();
  });
  for (const auto& record : container.allItems) {
    if (record.item->GetComponent<InteractiveTouchWTItem>()->IsCorrect() && !isClicked(*record.item)) right = false;
  }
  if (!right) {
    // The value returned by PlayWrongSound is the delay, so the answer pictures stay in view until
    // the reset.
    CallLater("ResetStage", stage.PlayWrongSound());
    AddFalseCount();
    return;
  }
  AddProgressionBarValue();
  CallLater("NextStage", stage.PlayWinnerAudio());
}

void InteractiveTouchWTGameManager::ResetStage() {
  // Without this the next answer would still contain the items of the failed one.
  answerButton->clickedItems.clear();
  itemContainer->ResetItems();
  answerButton->button->SetInteractable(true);
  SetQuestionButtonPressable(true);
}

void InteractiveTouchWTGameManager::NextStage() {
  MoveToNextStage();
  // No active stage after the move means that the stages are used up and the game ends.
  if (ActiveStage()) {
    InitializeIntTouchWTGameManager();
    return;
  }
  if (answerButton) GetWorld().Destroy(answerButton->Object());
  GameOver();
}

}  // namespace intTouch_wt
