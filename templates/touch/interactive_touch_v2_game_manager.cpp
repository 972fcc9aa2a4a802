/*
 * Runs the stages of a tapping game from setup to win, reset or time-out. SetNewStage prepares a
 * stage from its item container; UpdateTouchCounter and UpdateCounter record a tap, and
 * checkWinConditions judges those records, so it has to come after them. A win locks the items and
 * reaches NextStage after the correct sound; a failed round goes through ResetAllConditions to
 * ResetItems after the wrong one. OnFrame runs the countdown beside this and leaves a time-out to
 * the pop-up's button. winStage keeps resets and time-outs off while a win waits to advance.
 */
#include "templates/touch/interactive_touch_v2_game_manager.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>

#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "framework/stage_attribute.h"
#include "templates/touch/interactive_touch_v2_item.h"

namespace IntTouchV2 {

engine::FieldList<InteractiveTouchV2GameManager> InteractiveTouchV2GameManager::ContentFields() {
  using M = InteractiveTouchV2GameManager;
  return {{"winByMaxTouch", &M::winByMaxTouch, "won by exactly itemMaxTouch taps, all correct"},
          {"winByCounter", &M::winByCounter, "won when the tapped values add up to the target"},
          {"useCounterText", &M::useCounterText, "show the counter on \"CounterText\""},
          {"useReverseCounter", &M::useReverseCounter, "the counter counts down from the target"},
          {"isResetWhenWrong", &M::isResetWhenWrong, "a wrong item resets the stage"},
          {"useResetButton", &M::useResetButton, "the scene has an on-screen \"ResetButton\""},
          {"useTimer", &M::useTimer, "stages run against a countdown (siblings \"Timer\" and \"PopUp\")"}};
}

const engine::MethodTable& InteractiveTouchV2GameManager::Methods() const {
  static const engine::MethodTable table(
      GameManagerComponent::Methods(),
      {{"NextStage", engine::MethodTable::Bind(&InteractiveTouchV2GameManager::NextStage)},
       {"ResetItems", engine::MethodTable::Bind(&InteractiveTouchV2GameManager::ResetItems)}});
  return table;
}

void InteractiveTouchV2GameManager::OnStart() {
  GetGameTemplateRecorder().SetTemplateType(templateType);
  InitiliazeTouchV2GameManager();
  SetProgressionBarGameObject(GetWorld().Find("ProgressionBarCanvas"));
}

namespace {

engine::Ref<engine::SceneObject> Sibling(const engine::SceneObject& object, std::string_view name) {
  const engine::Ref<engine::SceneObject> parent = object.Parent();
  return parent ? parent->FindChild(name) : engine::Ref<engine::SceneObject>();
}

template <class T>
engine::Ref<T> ComponentOf(const engine::Ref<engine::SceneObject>& object) {
  return object ? object->GetComponent<T>() : engine::Ref<T>();
}

// The whole text must be one number. "-2" is accepted, which a reverse counter shows once taps
// pass the target; an empty label, "7 pts" or a number too large for int throws.
int ParseShownNumber(const std::string& text) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) {
    throw std::invalid_argument("the counter label shows '" + text + "', not a whole number");
  }
  return number;
}

}  // namespace

void InteractiveTouchV2GameManager::InitiliazeTouchV2GameManager() {
  InitializeGameManager();
  engine::World& world = GetWorld();
  // A missing optional part is reported once and the game goes on without it, rather than
  // failing at every press or frame that would use it.
  if (useCounterText) {
    m_counterText = ComponentOf<engine::Text>(world.Find("CounterText"));
    if (!m_counterText) {
      world.Log().Error("GameManager useCounterText==true but no couterText GameObject found");
      useCounterText = false;
    }
  }
  if (useResetButton) {
    m_resetButton = ComponentOf<engine::Button>(world.Find("ResetButton"));
    if (!m_resetButton) {
      world.Log().Error("GameManager useResetButton==true but no ResetButton found");
      useResetButton = false;
    }
  }
  // The max-touch rule judges a full round of itemMaxTouch taps, so a reset at the first wrong
  // item would cut the round short.
  if (winByMaxTouch) isResetWhenWrong = false;
  SetNewStage();
}

void InteractiveTouchV2GameManager::SetNewStage() {
  touchedItem.clear();
  // The container comes first because the counter's start value and the time limit are both read
  // from it.
  SetActiveStageItemContainer();
  SetCounterStartValue();
  m_touchCount = 0;
  if (useTimer) {
    SetTimer();
    GetPopUp();
  }
}

void InteractiveTouchV2GameManager::SetActiveStageItemContainer() {
  itemContainerScript = ComponentOf<InteractiveTouchV2ItemContainer>(ActiveStage()->FindChild("Item"));
  if (!itemContainerScript) GetWorld().Log().Error("missing script : InteractiveTouchV2ItemContainer");
}

void InteractiveTouchV2GameManager::SetCounterStartValue() {
  m_valueCounter = 0;
  if (useCounterText) m_counterText->text = std::to_string(useReverseCounter ? itemContainerScript->counterAnswerValue : 0);
}

void InteractiveTouchV2GameManager::SetTimer() {
  timeScript = ComponentOf<framework::timer::Timer>(Sibling(Object(), "Timer"));
  if (!timeScript) {
    GetWorld().Log().Error("GameManager useTimer==true but no Timer found");
    useTimer = false;
    return;
  }
  timeScript->stageAttribute = ActiveStage()->GetComponent<framework::StageAttribute>();
  timeScript->SetStartTime(itemContainerScript->time);
}

void InteractiveTouchV2GameManager::GetPopUp() {
  // SetTimer, called just before, clears useTimer when there is no Timer, so the flag is tested
  // again here.
  if (!useTimer) return;
  popUpScript = ComponentOf<framework::popUp::PopUp>(Sibling(Object(), "PopUp"));
  if (!popUpScript) {
    GetWorld().Log().Error("useTimer required popUp!!");
    useTimer = false;  // the countdown set above is never counted down
    return;
  }
  framework::popUp::PopUp& popUp = *popUpScript;
  popUp.InitializePopUp();
  // The listener holds a Ref instead of a bare this and tests it at each click, so a click that
  // finds it empty does nothing.
  const engine::Ref<InteractiveTouchV2GameManager> self(this);
  popUp.popUpButton->AddListener([self] {
    if (self) self->popUpButtonOnClick();
  });
  popUp.HidePopUp();
}

void InteractiveTouchV2GameManager::UpdateTouchCounter(engine::SceneObject& item) {
  ++m_touchCount;
  touchedItem.emplace_back(&item);
}

// Removes one entry and leaves m_touchCount as it is, so the tap still counts towards
// itemMaxTouch. An item that is not in the list changes nothing.
void InteractiveTouchV2GameManager::RemoveItemFromTouchedItem(engine::SceneObject& item) {
  const auto found = std::find_if(touchedItem.begin(), touchedItem.end(),
                                  [&](const engine::Ref<engine::SceneObject>& touched) { return touched.Get() == &item; });
  if (found != touchedItem.end()) touchedItem.erase(found);
}

void InteractiveTouchV2GameManager::UpdateCounter(int value) {
  InteractiveTouchV2ItemContainer& container = *itemContainerScript;
  m_valueCounter += value;
  // The test uses m_valueCounter, which starts at 0 even when the label counts down. With target
  // 10, taps of 7 and 5 give 12, a false count under winByCounter, and each later tap that leaves
  // the total above 10 adds another.
  if (m_valueCounter > container.counterAnswerValue) {
    if (winByCounter) AddFalseCount();
    // Once all items are touched the checker keeps quiet, since the counter rule then resets the
    // round with the wrong sound.
    if (touchedItem.size() < container.allItems.size()) PlayCheckerAudio();
  }
  if (!useCounterText) return;
  engine::Text& label = *m_counterText;
  // In reverse the label itself holds the remainder: a target of 10 shows 10, and a tap of 3 makes
  // it 7.
  label.text = std::to_string(useReverseCounter ? ParseShownNumber(label.text) - value : m_valueCounter);
}

float InteractiveTouchV2GameManager::PlayCheckerAudio() {
  const engine::Ref<engine::AudioSource>& checker = itemContainerScript->checkerAudio;
  if (!checker || !checker->clip) return 0;
  if (checker->IsPlaying()) checker->Stop();
  checker->Play();
  return static_cast<float>(checker->ClipLength());
}

bool InteractiveTouchV2GameManager::DefaultWinConditions() const {
  // Only correct items count: with isResetWhenWrong the wrong item stays in the touched list
  // until the reset, and must not complete the set.
  const auto correct = std::count_if(touchedItem.begin(), touchedItem.end(), [](const engine::Ref<engine::SceneObject>& item) {
    return item->GetComponent<InteractiveTouchV2Item>()->isCorrectItem;
  });
  return correct == itemContainerScript->CorrectItemCount();
}

bool InteractiveTouchV2GameManager::CheckWinByCounterConditions() {
  if (m_valueCounter == itemContainerScript->counterAnswerValue) return true;
  // The round goes on while an item is untouched, even past the target. Items worth 4, 3 and 2
  // against a target of 10 end at 9 with nothing left to tap, so the stage is marked and reset.
  if (touchedItem.size() == itemContainerScript->allItems.size()) {
    SetStageAssestmentToFalse();
    ResetAllConditions();
  }
  return false;
}

bool InteractiveTouchV2GameManager::CheckWinByMaxTouchConditions() {
  // Nothing is judged before the last allowed tap. With itemMaxTouch 3, a wrong second tap passes
  // unremarked, and the third finds it, adds one false count and resets the round.
  if (m_touchCount != itemContainerScript->itemMaxTouch) return false;
  engine::LogStream& log = GetWorld().Log();
  log.Info("MAX TOUCH HIT");
  for (const auto& item : touchedItem) {
    if (item->GetComponent<InteractiveTouchV2Item>()->isCorrectItem) continue;
    log.Info("One of the touch item is wrong item");
    AddFalseCount();
    ResetAllConditions();
    return false;
  }
  return true;
}

void InteractiveTouchV2GameManager::checkWinConditions() {
  winStage = false;
  bool won = false;
  if (winByMaxTouch && winByCounter) {
    // Both results are taken before they are combined, because each check can also count a mistake
    // and start a reset; joined directly by &&, the touch check would be skipped whenever the
    // total is off.
    const bool counter = CheckWinByCounterConditions();
    const bool touches = CheckWinByMaxTouchConditions();
    won = counter && touches;
  } else if (winByCounter) {
    won = CheckWinByCounterConditions();
  } else if (winByMaxTouch) {
    won = CheckWinByMaxTouchConditions();
  } else {
    won = DefaultWinConditions();
  }
  if (!won) return;
  winStage = true;
  if (useTimer) {
    timeScript->StopTimer();
    isUseTimerAndFalseCounted = false;
  }
  DisableButtons();
  AddProgressionBarValue();
  CallLater("NextStage", ActiveStage()->GetComponent<framework::StageAttribute>()->PlayCorrectSound());
}

void InteractiveTouchV2GameManager::ResetAllConditions() {
  // Locking comes before the delay, as a tap made during the wrong sound would be wiped by the
  // waiting ResetItems.
  DisableButtons();
  CallLater("ResetItems", ActiveStage()->GetComponent<framework::StageAttribute>()->PlayWrongSound());
}

void InteractiveTouchV2GameManager::DisableButtons() {
  for (const auto& record : itemContainerScript->allItems) {
    engine::Button& button = *record.item->GetComponent<engine::Button>();
    // Items already locked keep the disabled picture they have, and the calls OnFrame repeats
    // during a time-out find nothing more to do.
    if (!button.IsPressable()) continue;
    // The disabled look is the item's current picture, so a locked item looks unchanged.
    engine::SpriteState state = button.spriteState;
    state.disabledSprite = record.item->GetComponent<engine::Image>()->sprite;
    button.SetSpriteState(state);
    button.SetInteractable(false);
  }
}

void InteractiveTouchV2GameManager::ResetItems() {
  if (winStage) return;  // a reset must not reopen a won stage
  itemContainerScript->ResetItems();
  touchedItem.clear();
  m_touchCount = 0;
  SetCounterStartValue();
  // Lets the next time-out count again: running out of time twice on one stage, with a reset
  // between, gives two false counts.
  if (useTimer) isUseTimerAndFalseCounted = false;
}

void InteractiveTouchV2GameManager::SetResetButtonPressable(bool pressable) {
  if (useResetButton && m_resetButton) m_resetButton->SetInteractable(pressable);
}

void InteractiveTouchV2GameManager::OnFrame() {
  if (!useTimer || !timeScript || !popUpScript) return;
  framework::timer::Timer& timer = *timeScript;
  if (timer.timeIsRunning) {
    popUpScript->HidePopUp();
    timer.CountDown();
    return;
  }
  // A win stops the clock too, and without the winStage test that would pass for a time-out and
  // bring up the pop-up during the correct sound. There is no active stage once the last one is
  // done.
  if (winStage || !ActiveStage()) return;
  // The time ran out on an unfinished stage: one wrong answer per time-out, however long the
  // pop-up stays up.
  DisableButtons();
  popUpScript->ShowPopUp();
  if (!isUseTimerAndFalseCounted) {
    AddFalseCount();
    isUseTimerAndFalseCounted = true;
  }
  SetResetButtonPressable(false);
}

void InteractiveTouchV2GameManager::popUpButtonOnClick() {
  popUpScript->HidePopUp();
  // The touched list and counter are emptied before the clock gets the stage's full time back, so
  // the new attempt starts from nothing.
  ResetItems();
  timeScript->SetStartTime(itemContainerScript->time);
  winStage = false;
  SetResetButtonPressable(true);
}

void InteractiveTouchV2GameManager::NextStage() {
  // The move has to come first, because ActiveStage then tells whether another stage follows; if
  // none does, the rest of the method removes the on-screen parts, writes the assessment result
  // and ends the game.
  MoveToNextStage();
  winStage = false;
  if (ActiveStage()) {
    SetNewStage();
    return;
  }
  engine::World& world = GetWorld();
  if (useCounterText && m_counterText) world.Destroy(*m_counterText);
  if (useResetButton && m_resetButton) world.Destroy(m_resetButton->Object());
  if (useTimer) {
    if (timeScript) world.Destroy(timeScript->Object());
    if (popUpScript) world.Destroy(popUpScript->Object());
  }
  if (const auto& bar = State().ProgressionBar) world.Destroy(*bar);
  gameAssestment().AssestmentResultToJson(world, gameAssestment().assestmentResult);
  GameOver();
}

}  // namespace IntTouchV2
