#include "templates/dragdrop/puzzle_game_manager.h"

#include <string_view>

#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/polygon_collider_2d.h"
#include "framework/stage_attribute.h"
#include "templates/dragdrop/puzzle_item.h"
#include "templates/dragdrop/puzzle_space.h"
#include "templates/dragdrop/puzzle_timer_stage_handler.h"

namespace DragAndDropPuzzle {

engine::FieldList<PuzzleGameManager> PuzzleGameManager::ContentFields() {
  return {{"UseTimer", &PuzzleGameManager::UseTimer, "stages run against a countdown"}};
}

const engine::MethodTable& PuzzleGameManager::Methods() const {
  static const engine::MethodTable table(
      DragAndDropGameManager::Methods(),
      {{"ReloadGlobalCounter", engine::MethodTable::Bind(&PuzzleGameManager::ReloadGlobalCounter)},
       {"PuzzleNextStage", engine::MethodTable::Bind(&PuzzleGameManager::PuzzleNextStage)}});
  return table;
}

void PuzzleGameManager::OnStart() {
  // The game runs timed only once its timer and pop-up are set up: a start cut short by a content
  // fault leaves an untimed game, not a countdown that fails at every frame.
  const bool timed = UseTimer;
  UseTimer = false;
  GetGameTemplateRecorder().SetTemplateType(templateType);
  InitializeGameManagerDragAndDrop();
  if (IsReverseCounting) SetReverseCountingValue(StageCounterStart());
  m_winStage = false;
  if (timed) UseTimer = UseTimerValidation();
  SetProgressionBarGameObject(GetWorld().Find("ProgressionBarCanvas"));
}

int PuzzleGameManager::CountTotalItemValue(const engine::SceneObject& items) const {
  int total = 0;
  for (const auto& item : items.Children()) {
    if (const engine::Ref<PuzzleItem> piece = item->GetComponent<PuzzleItem>()) total += piece->Value;
  }
  return total;
}

int PuzzleGameManager::StageCounterStart() const {
  if (!IsReverseCounting) return 0;
  const engine::Ref<engine::SceneObject> stage = ActiveStage();
  const engine::Ref<engine::SceneObject> items = stage ? stage->FindChild("Item") : engine::Ref<engine::SceneObject>();
  return items ? CountTotalItemValue(*items) : 0;
}

void PuzzleGameManager::ReloadGlobalCounter() {
  // Once the next stage is up it has set its own start; resetting it again would wipe what the
  // child has already placed there.
  if (!m_winStage) return;
  DragAndDropGameManager::ReloadGlobalCounter(StageCounterStart());
}

bool PuzzleGameManager::UseTimerValidation() {
  engine::World& world = GetWorld();
  // Without its timer or pop-up the game runs untimed, after one error, rather than failing on
  // the missing part every frame.
  const engine::Ref<engine::SceneObject> timerObject = world.Find("Timer");
  m_timerScript = timerObject ? timerObject->GetComponent<framework::timer::Timer>() : engine::Ref<framework::timer::Timer>();
  if (!m_timerScript) {
    world.Log().Error("UseTimer == true , but no timer script component found");
    return false;
  }
  SetTimer();
  const engine::Ref<engine::SceneObject> popUpObject = world.Find("PopUp");
  m_popUpScript = popUpObject ? popUpObject->GetComponent<framework::popUp::PopUp>() : engine::Ref<framework::popUp::PopUp>();
  if (!m_popUpScript) {
    world.Log().Error("PopUp not found!! Required if useTimer == true");
    return false;
  }
  m_popUpScript->InitializePopUp();
  SetPopUp();
  return true;
}

void PuzzleGameManager::SetTimer() {
  framework::timer::Timer& timer = *m_timerScript;
  engine::SceneObject& stage = *ActiveStage();
  timer.stageAttribute = stage.GetComponent<framework::StageAttribute>();
  timer.SetStartTime(stage.GetComponent<PuzzleTimerStageHandler>()->time);
}

void PuzzleGameManager::SetPopUp() {
  framework::popUp::PopUp& popUp = *m_popUpScript;
  const engine::Ref<PuzzleGameManager> self(this);
  popUp.popUpButton->AddListener([self] {
    if (self) self->ResetButtonOnClick();
  });
  popUp.HidePopUp();
}

void PuzzleGameManager::OnFrame() {
  if (!UseTimer) return;
  framework::timer::Timer& timer = *m_timerScript;
  if (timer.timeIsRunning) {
    timer.CountDown();
    return;
  }
  if (m_winStage) return;
  m_popUpScript->ShowPopUp();
  LockAllItem();
  // One wrong answer per time-out, however long the pop-up stays up.
  if (!m_isUseTimerAndFalseCounted) {
    m_isUseTimerAndFalseCounted = true;
    AddFalseCount();
  }
  if (UseGlobalCounter && GlobalCounter) GlobalCounter->SetActive(false);
}

void PuzzleGameManager::ResetButtonOnClick() {
  if (m_winStage) return;  // the stage is over; its advance is on its way
  GetWorld().Log().Info("Reset");
  engine::SceneObject& stage = *ActiveStage();
  PuzzleTimerStageHandler& handler = *stage.GetComponent<PuzzleTimerStageHandler>();
  handler.ResetItemConditions();
  UnlockAllItem();
  handler.ResetSpaceConditions();
  m_popUpScript->HidePopUp();
  m_timerScript->SetStartTime(handler.time);
  if (UseGlobalCounter) {
    if (GlobalCounter) GlobalCounter->SetActive(true);  // without one the counter counts unseen
    DragAndDropGameManager::ReloadGlobalCounter(StageCounterStart());
  }
  if (UseTimer) m_isUseTimerAndFalseCounted = false;
}

void PuzzleGameManager::UnlockAllItem() {
  for (const auto& item : ActiveStage()->FindChild("Item")->Children()) {
    item->GetComponent<engine::PolygonCollider2D>()->SetEnabled(true);
  }
}

namespace {

// Whether `stage` has the child `list` and every child of it is done; a list without children
// counts as done only when `emptyIsDone`.
template <class Part>
bool AllDone(const engine::SceneObject& stage, std::string_view list, bool emptyIsDone) {
  const engine::Ref<engine::SceneObject> parts = stage.FindChild(list);
  if (!parts) return false;
  if (parts->Children().empty()) return emptyIsDone;
  for (const auto& part : parts->Children()) {
    if (!part->GetComponent<Part>()->HasDone) return false;
  }
  return true;
}

}  // namespace

void PuzzleGameManager::CheckPuzzleCompletion() {
  if (m_winStage || !ActiveStage()) return;  // one win per stage
  if (CountBySpace) {
    CountSpaceCompletion();
  } else if (CountByItem) {
    CountItemCompletion();
  }
}

bool PuzzleGameManager::CountSpaceCompletion() {
  engine::SceneObject& stage = *ActiveStage();
  if (!AllDone<PuzzleSpace>(stage, "Space", false)) return false;
  WinStage(stage);
  return true;
}

bool PuzzleGameManager::CountItemCompletion() {
  engine::SceneObject& stage = *ActiveStage();
  if (!AllDone<PuzzleItem>(stage, "Item", true)) return false;
  WinStage(stage);
  return true;
}

void PuzzleGameManager::WinStage(engine::SceneObject& stage) {
  LockAllItem();
  GetWorld().Log().Info(stage.name + " Completed");
  if (UseTimer) {
    m_timerScript->StopTimer();
    m_isUseTimerAndFalseCounted = false;
  }
  m_winStage = true;
  CallLater("ReloadGlobalCounter", 1.0);
  AddProgressionBarValue();
  CallLater("PuzzleNextStage", stage.GetComponent<framework::StageAttribute>()->PlayWinnerAudio());
}

void PuzzleGameManager::PuzzleNextStage() {
  NextStage();
  engine::World& world = GetWorld();
  if (UseTimer) {
    if (!ActiveStage()) {
      gameAssestment().AssestmentResultToJson(world, gameAssestment().assestmentResult);
      UseTimer = false;
      world.Destroy(m_timerScript->Object());
      world.Destroy(m_popUpScript->Object());
      if (UseGlobalCounter && GlobalCounter) world.Destroy(*GlobalCounter);
    } else {
      SetTimer();
      SetPopUp();
    }
  }
  // Every new stage starts its counter at its own start, as the first one did.
  if (ActiveStage()) DragAndDropGameManager::ReloadGlobalCounter(StageCounterStart());
  m_winStage = false;
}

}  // namespace DragAndDropPuzzle
