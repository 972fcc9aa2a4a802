/*
 * Leads the placing game through its numbered stages. On start it switches off all stages but
 * number 1; each call of MarkSpaceCompletion then counts one more full space, brings the waiting
 * spaces closer to their turn and tests for a win. A win plays the stage's sound, after which
 * DestroyStage removes the stage and shows the next. CheckEndGame looks for a stage each frame
 * and, when it finds none, closes the game once.
 */
#include "templates/dragdrop/drag_drop_puzzle_game_manager.h"

#include <string>

#include "engine/core/engine_errors.h"
#include "engine/core/json_record.h"
#include "engine/core/log_stream.h"
#include "engine/core/preference_store.h"
#include "engine/core/scene_object.h"
#include "engine/core/text_format.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "templates/dragdrop/drag_drop_puzzle_space_attribute.h"
#include "templates/dragdrop/drag_drop_puzzle_stage_attribute.h"

namespace DragDropPuzzle {

void DragDropPuzzleGameManager::OnCreate() { AdjustCamera(); }

void DragDropPuzzleGameManager::OnStart() {
  engine::World& world = GetWorld();
  world.Preferences().SetString(State().SCORE_KEY, engine::ToJson(scoreContract));
  m_stageMap.clear();
  if (const engine::Ref<engine::SceneObject> winState = world.Find("WinState")) {
    winState->GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
  }
  m_music = Object().GetComponentAt<engine::AudioSource>(0);
  // Kept as the level that LowerVolume scales and NormalVolume restores.
  m_volume = m_music->volume;
  if (m_music->clip) {
    m_music->loop = true;
    m_music->Play();
  }
  m_winnerSound = Object().GetComponentAt<engine::AudioSource>(1);
  const auto stages = world.FindAllWithTag("Stage");
  m_stageCount = static_cast<int>(stages.size());
  for (const auto& stage : stages) {
    const int number = engine::ParseInt32(engine::RemoveAll(stage->name, "Stage"));
    m_stageMap[number] = stage;
    if (number != 1) stage->SetActive(false);
  }
}

void DragDropPuzzleGameManager::OnFrame() { CheckEndGame(); }

void DragDropPuzzleGameManager::LowerVolume() {
  if (m_music && m_music->clip) {
    // Worked out from the saved volume, so calling it twice does not lower the music twice: 0.5
    // gives 0.4 each time.
    m_music->volume = m_volume * 0.8f;
    m_music->SyncVolume();
  }
}

void DragDropPuzzleGameManager::NormalVolume() {
  if (m_music) {
    m_music->volume = m_volume;
    m_music->SyncVolume();
  }
}

engine::SceneObject& DragDropPuzzleGameManager::CurrentStage() const {
  const auto found = m_stageMap.find(m_stageNumber);
  // Stage numbers must run without gaps: with only Stage1 and Stage3 the count is 2, and moving on
  // to stage 2 throws here.
  if (found == m_stageMap.end()) throw engine::IndexError("there is no stage " + std::to_string(m_stageNumber));
  return *found->second;
}

void DragDropPuzzleGameManager::MarkSpaceCompletion() {
  ++m_spaceCompletion;
  for (const auto& space : GetWorld().FindAllWithTag("Space")) {
    DragDropPuzzleSpaceAttribute& attribute = *space->GetComponent<DragDropPuzzleSpaceAttribute>();
    // A space at turn 1 is already open and stays there: turns 1, 2, 3 become 1, 1, 2.
    if (attribute.GetOrder() != 1) attribute.DecreaseStepOrder();
  }
  CheckWinState();
}

void DragDropPuzzleGameManager::CheckWinState() {
  engine::World& world = GetWorld();
  const int spaces = static_cast<int>(world.FindAllWithTag("Space").size());
  // One win per stage: completions while the stage waits for its change are not wins again.
  if (m_stageWon || spaces != m_spaceCompletion || spaces == 0) return;
  world.Log().Info("You Win this Stage");
  m_spaceCompletion = 0;
  m_stageWon = true;
  if (const engine::Ref<engine::SceneObject> winState = world.Find("WinState")) {
    winState->GetComponent<engine::SpriteRenderer>()->SetEnabled(true);
  }
  StartRoutine(DestroyStage(CurrentStage().GetComponent<DragDropPuzzleStageAttribute>()->PlayWinnerSound()));
}

engine::Routine DragDropPuzzleGameManager::DestroyStage(float audioLength) {
  co_await engine::WaitSeconds(audioLength);
  // The won stage has to be looked up before the number goes up. No wait lies between destroying
  // it and activating the next, so the frame check cannot run in between and take the game for
  // finished.
  GetWorld().Destroy(CurrentStage());
  ++m_stageNumber;
  m_stageWon = false;
  // After the last of three stages the number is 4, nothing is activated, and CheckEndGame takes
  // over.
  if (m_stageNumber <= m_stageCount) {
    engine::SceneObject& next = CurrentStage();
    next.SetActive(true);
    ReplaceInstructionButton(next);
  }
}

void DragDropPuzzleGameManager::CheckEndGame() {
  // The flag lets this pass only once; without it each later frame would start the closing sound
  // and EndGame again.
  if (m_isExit || GetWorld().FindWithTag("Stage")) return;
  m_isExit = true;
  float delay = 0;
  if (m_winnerSound && m_winnerSound->clip) {
    m_winnerSound->Play();
    delay = static_cast<float>(m_winnerSound->ClipLength());
  }
  StartRoutine(EndGame(delay));
}

engine::Routine DragDropPuzzleGameManager::EndGame(float delay) {
  co_await engine::WaitSeconds(delay);
  GetWorld().Log().Info("Quit Game");
  GameOver();
}

}  // namespace DragDropPuzzle
