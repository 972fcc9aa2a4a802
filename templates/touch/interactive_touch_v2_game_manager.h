#pragma once

#include <memory>
#include <vector>

#include "engine/content/field.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/game_manager_component.h"
#include "framework/pop_up.h"
#include "framework/timer.h"
#include "templates/touch/interactive_touch_v2_item_container.h"

namespace IntTouchV2 {

/// The tapping game ("interactive_touch_v2"): each stage's items are buttons, and a stage is won
/// by tapping all its correct items (the default), by making the tapped values add up to the
/// container's target (`winByCounter`), by exactly `itemMaxTouch` taps on correct items
/// (`winByMaxTouch`), or by both of the last two at once. Optional: a counter label
/// ("CounterText"), an on-screen reset button ("ResetButton") and a countdown with a time-out
/// pop-up (the siblings "Timer" and "PopUp").
class InteractiveTouchV2GameManager : public framework::GameManager::GameManagerComponent {
 public:
  static constexpr const char* templateType = "interactive_touch_v2";

  bool winByMaxTouch = false;
  bool winByCounter = false;
  bool useCounterText = false;
  bool useReverseCounter = false;
  bool isResetWhenWrong = false;
  bool useResetButton = false;
  bool useTimer = false;

  std::vector<engine::Ref<engine::SceneObject>> touchedItem;
  engine::Ref<InteractiveTouchV2ItemContainer> itemContainerScript;
  engine::Ref<framework::timer::Timer> timeScript;
  engine::Ref<framework::popUp::PopUp> popUpScript;
  bool winStage = false;
  bool isUseTimerAndFalseCounted = false;

  static engine::FieldList<InteractiveTouchV2GameManager> ContentFields();
  const engine::MethodTable& Methods() const override;

  void SetTimer();
  void SetCounterStartValue();
  void SetTouchStartValue() { m_touchCount = 0; }
  /// Adds `value` to the counter; above the target it is a wrong answer under the counter rule,
  /// and the checker sound plays while some item is still untouched.
  void UpdateCounter(int value);
  void UpdateTouchCounter(engine::SceneObject& item);
  /// Decides by the stage's rule whether the stage is won; a win locks the items, moves the
  /// progression bar and goes to the next stage after the correct sound.
  void checkWinConditions();
  /// Locks the items and resets them after the wrong sound.
  void ResetAllConditions();
  /// Every item pressable again; the touched list, touch count and counter start over.
  void ResetItems();
  /// Length in seconds of the checker sound started now; 0 without a clip.
  float PlayCheckerAudio();
  void RemoveItemFromTouchedItem(engine::SceneObject& item);

  /// A win waits for its advance to the next stage: presses and resets are ignored meanwhile.
  bool IsAdvancePending() const { return winStage; }
  int ValueCounter() const { return m_valueCounter; }
  int TouchCount() const { return m_touchCount; }

 protected:
  void OnStart() override;
  /// Replaces the base frame step: the countdown and its time-out, when `useTimer`.
  void OnFrame() override;

 private:
  void InitiliazeTouchV2GameManager();
  void SetNewStage();
  void NextStage();
  void SetActiveStageItemContainer();
  bool CheckWinByCounterConditions();
  bool CheckWinByMaxTouchConditions();
  bool DefaultWinConditions() const;
  void DisableButtons();
  void GetPopUp();
  void popUpButtonOnClick();
  void SetResetButtonPressable(bool pressable);

  engine::Ref<engine::Text> m_counterText;
  engine::Ref<engine::Button> m_resetButton;
  int m_valueCounter = 0;
  int m_touchCount = 0;
};

}  // namespace IntTouchV2
