#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "framework/game_manager_component.h"
#include "templates/touch/interactive_touch_v2_item_container.h"
#include "templates/touch/interactive_touch_wt_answer_button.h"

namespace intTouch_wt {

/// The multiple-choice game ("interactive_touch_windows_tab"): each stage shows a possibly
/// scrolling list of items ("ItemContainer/ViewArea/Items") and an "AnswerButton". The child
/// selects items and answers; the stage is won when exactly the correct items are selected,
/// otherwise it is one wrong answer and the stage starts over.
class InteractiveTouchWTGameManager : public framework::GameManager::GameManagerComponent {
 public:
  static constexpr const char* templateType = "interactive_touch_windows_tab";

  engine::Ref<InteractiveTouchWTAnswerButton> answerButton;
  engine::Ref<IntTouchV2::InteractiveTouchV2ItemContainer> itemContainer;

  const engine::MethodTable& Methods() const override;

  /// Locks the stage and judges the selection: won after the winner sound, or one wrong answer
  /// and a reset after the wrong sound.
  void CheckWinConditions();

 protected:
  void OnStart() override;

 private:
  void InitializeIntTouchWTGameManager();
  void NextStage();
  void ResetStage();
  void SetQuestionButtonPressable(bool pressable);
};

}  // namespace intTouch_wt
