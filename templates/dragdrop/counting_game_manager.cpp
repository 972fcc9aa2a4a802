/*
 * Runs the game from stage to stage. Creation files the stages by number and leaves only the first
 * active; each frame then gathers the shown stage's items and spaces anew. Counting an item leads
 * to CheckWinState, which on the last one plays a verdict sound and starts a routine that waits it
 * out. The routine then either destroys the stage and shows the next, or resets the same one. The
 * current stage is looked up by stageNumber throughout, and once no stage is left the frame step
 * ends the game.
 */
#include "templates/dragdrop/counting_game_manager.h"

#include <stdexcept>
#include <string>

#include "engine/core/engine_errors.h"
#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/text_format.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/outline.h"
#include "templates/dragdrop/counting_item.h"
#include "templates/dragdrop/counting_space_attribute.h"
#include "templates/dragdrop/counting_stage_attribute.h"

namespace {

// Throws with the object's path rather than giving back null, so callers can use the result
// directly.
template <class T>
T& Needed(const engine::SceneObject& object, const char* what) {
  const engine::Ref<T> found = object.GetComponent<T>();
  if (!found) throw engine::MissingReferenceError("'" + object.Path() + "' has no " + what);
  return *found;
}

// A missing object is accepted and nothing is shown; one that exists without a SpriteRenderer
// throws.
void ShowSprite(const engine::Ref<engine::SceneObject>& object) {
  if (!object) return;
  Needed<engine::SpriteRenderer>(*object, "SpriteRenderer to show").SetEnabled(true);
}

}  // namespace

void DragDropCountingGameManager::OnCreate() {
  AdjustCamera();
  // Must come before the loop below: the tag search sees active objects only, and the loop
  // deactivates every stage but the first.
  stages = GetWorld().FindAllWithTag("Stage");
  stageCount = static_cast<int>(stages.size());
  for (const auto& stage : stages) {
    SetupCanvasScaleSize(*stage);
    const int number = engine::ParseInt32(engine::RemoveAll(stage->name, "Stage"));
    stageMap[number] = stage;
    if (number != 1) stage->SetActive(false);
  }
}

void DragDropCountingGameManager::SetupCanvasScaleSize(engine::SceneObject& stage) {
  for (const auto& child : stage.Children()) {
    if (!engine::StartsWith(child->name, "Counter")) continue;
    const engine::Ref<engine::CanvasScaler> scaler = child->GetComponent<engine::CanvasScaler>();
    if (!scaler) continue;
    scaler->uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->screenMatchMode = engine::ScreenMatchMode::Expand;
    // Adds a new outline on each call, so a stage should pass through here once. ChildAt(0) needs
    // the canvas to have its label.
    engine::Outline& outline = child->ChildAt(0).AddComponent<engine::Outline>();
    outline.effectColor = {1, 1, 1, 1};
    outline.effectDistance = {4, 4};
  }
}

void DragDropCountingGameManager::OnStart() {
  engine::World& world = GetWorld();
  StoreScoreContract();
  items = world.FindAllWithTag("Item");
  winState = world.Find("WinState");
  loseState = world.Find("LoseState");
  backgroundSound = GetComponent<engine::AudioSource>();
  // Remembered before anything lowers it, as both volume methods work from this value.
  volume = backgroundSound->volume;
  space = world.FindAllWithTag("Space");
  spaceCount = static_cast<int>(space.size());
}

void DragDropCountingGameManager::RefreshTagged() {
  engine::World& world = GetWorld();
  space = world.FindAllWithTag("Space");
  items = world.FindAllWithTag("Item");
  spaceCount = static_cast<int>(space.size());
}

void DragDropCountingGameManager::OnFrame() {
  // Repeated each frame because the set of active items and spaces changes when a stage is
  // destroyed and the next one shown.
  RefreshTagged();
  engine::World& world = GetWorld();
  // The flag lets the ending run once, although the frames after it find no stage either.
  if (world.FindWithTag("Stage") || isExit) return;
  world.Log().Info("Quit Game");
  GameOver();
  isExit = true;
}

// Right only while the current item is still unmarked. With five items, the fifth count finds four
// marked and 1 + 4 is 5; the fourth finds three, and 1 + 3 falls short. Were the mark set first,
// the fifth would give 6.
bool DragDropCountingGameManager::HasAllItemProcessed() const {
  int processed = 0;
  for (const auto& item : items) {
    if (Needed<DragDropCountingItem>(*item, "DragDropCountingItem, though it is tagged \"Item\"").IsProcessed()) ++processed;
  }
  // The item being counted now is marked only after its count, so it is the 1.
  return 1 + processed == static_cast<int>(items.size());
}

void DragDropCountingGameManager::CheckWinState() {
  if (!HasAllItemProcessed()) return;
  for (const auto& object : space) {
    if (Needed<DragDropCountingSpaceAttribute>(*object, "DragDropCountingSpaceAttribute, though it is tagged \"Space\"")
            .GetWinStatus()) {
      ++spaceCompletion;
    }
  }
  if (spaceCompletion == spaceCount) {
    CheckStageWinner();
  } else {
    CheckStageLoser();
  }
  // The tally is a member, so it is cleared for the next judgement; a replayed stage would
  // otherwise start with the old completions.
  spaceCompletion = 0;
}

DragDropCountingStageAttribute& DragDropCountingGameManager::CurrentStageAttribute() const {
  const auto stage = stageMap.find(stageNumber);
  if (stage == stageMap.end()) throw engine::IndexError("there is no Stage" + std::to_string(stageNumber));
  return Needed<DragDropCountingStageAttribute>(*stage->second, "DragDropCountingStageAttribute");
}

void DragDropCountingGameManager::CheckStageWinner() {
  const float delay = CurrentStageAttribute().PlayAudioWinner();
  ShowSprite(winState);
  StartRoutine(MoveToNextStage(delay));
}

void DragDropCountingGameManager::CheckStageLoser() {
  const float delay = CurrentStageAttribute().PlayAudioLoser();
  ShowSprite(loseState);
  StartRoutine(ReloadStage(delay));
  AddFalseCount();
}

engine::Routine DragDropCountingGameManager::MoveToNextStage(float delay) {
  // The delay comes from the sound just started, so the stage stays in place until that time is
  // over.
  co_await engine::WaitSeconds(delay);
  engine::World& world = GetWorld();
  const auto current = stageMap.find(stageNumber);
  if (current == stageMap.end()) throw engine::IndexError("there is no Stage" + std::to_string(stageNumber));
  world.Destroy(*current->second);
  ++stageNumber;
  // After the last stage there is nothing to show. The stage destroyed above was the last, which
  // OnFrame notices by the tag.
  if (stageNumber > stageCount) co_return;
  const auto next = stageMap.find(stageNumber);
  if (next == stageMap.end()) throw engine::IndexError("there is no Stage" + std::to_string(stageNumber));
  next->second->SetActive(true);
  ReplaceInstructionButton(*next->second);
}

engine::Routine DragDropCountingGameManager::ReloadStage(float delay) {
  co_await engine::WaitSeconds(delay);
  // Read after the wait, so these are the lists as the latest frame left them. Spaces lose their
  // score and items become countable again, so the replay starts from zero.
  for (const auto& object : space) {
    Needed<DragDropCountingSpaceAttribute>(*object, "DragDropCountingSpaceAttribute, though it is tagged \"Space\"").ClearScore();
  }
  for (const auto& object : items) {
    Needed<DragDropCountingItem>(*object, "DragDropCountingItem, though it is tagged \"Item\"").ReloadItem();
  }
  GetWorld().Log().Info("You lose  ");
}

void DragDropCountingGameManager::LowerBackgroundVolume() {
  if (!backgroundSound->clip) return;
  // Taken from the remembered volume, not the current one, so lowering twice does not add up: 0.8
  // gives 0.08 both times.
  backgroundSound->volume = 0.1f * volume;
  backgroundSound->SyncVolume();
}

void DragDropCountingGameManager::NormalizeBackgroundVolume() {
  if (!backgroundSound->clip) return;
  backgroundSound->volume = volume;
  backgroundSound->SyncVolume();
}
