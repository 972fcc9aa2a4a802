/*
 * Runs a bucket game through its stages, with or without a countdown. OnFrame drives the timer and
 * handles a time-out, and ResetButtonOnClick restarts the stage after one. CheckBucketCompletion
 * leads through one of two counting rules to WinStage, which schedules BucketNextStage. Between
 * those two m_winStage stays true, which blocks a second win and keeps the stopped timer from
 * being taken for a time-out.
 */
#include "templates/dragdrop/bucket_game_manager.h"

#include <string_view>
#include <vector>

#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/polygon_collider_2d.h"
#include "framework/stage_attribute.h"
#include "templates/dragdrop/bucket_space.h"
#include "templates/dragdrop/drag_and_drop_item.h"
#include "templates/dragdrop/bucket_timer_stage_handler.h"

namespace DragAndDropBucket {

engine::FieldList<BucketGameManager> BucketGameManager::ContentFields() {
  return {{"UseSpaceCounter", &BucketGameManager::UseSpaceCounter, "each bucket shows its own counter"},
          {"UseTimer", &BucketGameManager::UseTimer, "stages run against a countdown"}};
}

// WinStage schedules "BucketNextStage" by this name, so the entry and the string there must change
// together.
const engine::MethodTable& BucketGameManager::Methods() const {
  static const engine::MethodTable table(DragAndDropGameManager::Methods(),
                                         {{"BucketNextStage", engine::MethodTable::Bind(&BucketGameManager::BucketNextStage)}});
  return table;
}

void BucketGameManager::OnStart() {
  // The game runs timed only once its timer and pop-up are set up: a start cut short by a content
  // fault leaves an untimed game, not a countdown that fails at every frame.
  const bool timed = UseTimer;
  UseTimer = false;
  GetGameTemplateRecorder().SetTemplateType(templateType);
  InitializeGameManagerDragAndDrop();
  // StageCounterStart uses the active stage without a check, so this must stay after the
  // initialization.
  if (UseGlobalCounter && IsReverseCounting) SetReverseCountingValue(StageCounterStart());
  m_winStage = false;
  if (timed) UseTimer = UseTimerValidation();
  SetProgressionBarGameObject(GetWorld().Find("ProgressionBarCanvas"));
}

namespace {

// Buckets with maximumItem 3, 4 and 5 give 12. Each object in the list must have a BucketSpace.
int SumOfCapacities(const std::vector<engine::Ref<engine::SceneObject>>& buckets) {
  int total = 0;
  for (const auto& bucket : buckets) total += bucket->GetComponent<BucketSpace>()->maximumItem;
  return total;
}

// Whether the active stage has the child `list` and every child of it is done (an empty list is).
template <class Part>
bool AllDone(const engine::SceneObject& stage, std::string_view list) {
  const engine::Ref<engine::SceneObject> parts = stage.FindChild(list);
  if (!parts) return false;
  for (const auto& part : parts->Children()) {
    if (!part->GetComponent<Part>()->HasDone) return false;
  }
  return true;
}

}  // namespace

// Counting down starts from the room in the stage's buckets, counting up from 0.
int BucketGameManager::StageCounterStart() const {
  return IsReverseCounting ? SumOfCapacities(ActiveStage()->FindChild("Space")->Children()) : 0;
}

// The result becomes UseTimer in OnStart, so true promises that both m_timerScript and
// m_popUpScript are set; the rest of the class relies on that when UseTimer is on.
bool BucketGameManager::UseTimerValidation() {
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
    return false;  // the countdown set above is never counted down
  }
  m_popUpScript->InitializePopUp();
  SetPopUp();
  return true;
}

// The countdown length comes from the stage's own handler, so this must run again for each new
// stage.
void BucketGameManager::SetTimer() {
  framework::timer::Timer& timer = *m_timerScript;
  engine::SceneObject& stage = *ActiveStage();
  timer.stageAttribute = stage.GetComponent<framework::StageAttribute>();
  timer.SetStartTime(stage.GetComponent<BucketTimerStageHandler>()->time);
}

void BucketGameManager::SetPopUp() {
  framework::popUp::PopUp& popUp = *m_popUpScript;
  const engine::Ref<BucketGameManager> self(this);
  popUp.popUpButton->AddListener([self] {
    if (self) self->ResetButtonOnClick();
  });
  popUp.HidePopUp();
}

// A stopped timer has two meanings here: the stage was won, or the time ran out. m_winStage tells
// them apart. After a time-out the last part repeats on each frame until the timer runs again.
void BucketGameManager::OnFrame() {
  if (!UseTimer) return;
  framework::timer::Timer& timer = *m_timerScript;
  if (timer.timeIsRunning) {
    timer.CountDown();
    return;
  }
  if (m_winStage) return;
  // The time ran out on an unfinished stage: one wrong answer per time-out, however long the
  // pop-up stays up.
  if (!m_isUseTimerAndFalseCounted) {
    m_isUseTimerAndFalseCounted = true;
    AddFalseCount();
  }
  m_popUpScript->ShowPopUp();
  LockAllItem();
  if (UseGlobalCounter && GlobalCounter) GlobalCounter->SetActive(false);
}

// Restarts the same stage: full time again, items and buckets put back, and the counter at its
// starting value.
void BucketGameManager::ResetButtonOnClick() {
  engine::SceneObject& stage = *ActiveStage();
  BucketTimerStageHandler& handler = *stage.GetComponent<BucketTimerStageHandler>();
  m_timerScript->SetStartTime(handler.time);
  m_popUpScript->HidePopUp();
  handler.ReturnAllItem();
  UnlockAllItem();
  handler.ReturnAllSpace();
  if (UseGlobalCounter) {
    if (GlobalCounter) GlobalCounter->SetActive(true);  // without one the counter counts unseen
    // Counting down starts again from the full capacity, as at the start of the stage.
    ReloadGlobalCounter(IsReverseCounting ? SumOfCapacities(handler.spaces) : 0);
  }
  // Lets the next time-out count as a wrong answer again.
  if (UseTimer) m_isUseTimerAndFalseCounted = false;
}

// Lets items be pressed and touched again after LockAllItem; each item needs its
// PolygonCollider2D.
void BucketGameManager::UnlockAllItem() {
  for (const auto& item : ActiveStage()->FindChild("Item")->Children()) {
    item->GetComponent<engine::PolygonCollider2D>()->SetEnabled(true);
  }
}

// CountBySpace goes first: with both flags set, the buckets decide and the items are not looked
// at.
void BucketGameManager::CheckBucketCompletion() {
  if (CountBySpace) {
    CountSpaceCompletion();
  } else if (CountByItem) {
    CountItemCompletion();
  }
}

void BucketGameManager::CountSpaceCompletion() {
  if (m_winStage) return;  // one advance per won stage
  engine::SceneObject& stage = *ActiveStage();
  if (!AllDone<DragAndDrop::DragAndDropSpace>(stage, "Space")) return;
  GetWorld().Log().Info(stage.name + "Completed");
  // Clears the mark of an earlier time-out, so that the next stage can count its own.
  if (UseTimer) m_isUseTimerAndFalseCounted = false;
  WinStage();
}

void BucketGameManager::CountItemCompletion() {
  if (m_winStage) return;  // one advance per won stage
  engine::SceneObject& stage = *ActiveStage();
  if (!AllDone<DragAndDrop::DragAndDropItem>(stage, "Item")) return;
  GetWorld().Log().Info(stage.name + " Completed");
  WinStage();
}

// Items are locked first, so the finished stage stays as it is while the winner sound plays. The
// value PlayWinnerAudio returns sets the wait before the change.
void BucketGameManager::WinStage() {
  LockAllItem();
  m_winStage = true;
  if (UseTimer) m_timerScript->StopTimer();
  AddProgressionBarValue();
  CallLater("BucketNextStage", ActiveStage()->GetComponent<framework::StageAttribute>()->PlayWinnerAudio());
}

void BucketGameManager::BucketNextStage() {
  NextStage();
  engine::World& world = GetWorld();
  if (UseTimer) {
    if (!ActiveStage()) {
      // Switched off before the objects go, because OnFrame would otherwise use a destroyed timer
      // and pop-up.
      UseTimer = false;
      world.Destroy(m_timerScript->Object());
      world.Destroy(m_popUpScript->Object());
      if (UseGlobalCounter) {
        if (GlobalCounter) world.Destroy(*GlobalCounter);
        if (const auto& bar = State().ProgressionBar) world.Destroy(*bar);
      }
    } else {
      SetTimer();
      SetPopUp();
    }
  }
  // Each stage can have a different capacity, so the countdown value is worked out anew. After the
  // last stage there are no buckets to sum, hence the test for an active stage.
  if (ActiveStage() && UseGlobalCounter && IsReverseCounting) SetReverseCountingValue(StageCounterStart());
  // From here the new stage can be won; until now the flag held back both win checks.
  m_winStage = false;
}

}  // namespace DragAndDropBucket
