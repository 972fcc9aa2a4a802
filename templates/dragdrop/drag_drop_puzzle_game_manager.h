#pragma once

#include <map>

#include "engine/audio/audio_source.h"
#include "engine/core/routine.h"
#include "framework/game_manager_component.h"

namespace DragDropPuzzle {

/// The placing game in turns (no template type of its own): each stage's items are dragged onto
/// the markers of their spaces, a space opening when its turn has come. It keeps its own stage
/// list (stages found by the tag "Stage"); a stage is won when all its spaces are full, and the
/// game ends once no stage is left, after its closing sound.
class DragDropPuzzleGameManager : public framework::GameManager::GameManagerComponent {
 public:
  /// The background music at 0.8 of its volume at start (when it has a clip).
  void LowerVolume();
  void NormalVolume();
  /// A space of the stage is full: the next turn opens, and the stage is won when all are full.
  void MarkSpaceCompletion();

  int StageNumber() const { return m_stageNumber; }
  int StageCount() const { return m_stageCount; }
  /// The current stage is won and waits for its change.
  bool IsStageWon() const { return m_stageWon; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  /// Replaces the base frame step: ends the game once no stage is left.
  void OnFrame() override;

 private:
  void CheckWinState();
  void CheckEndGame();
  engine::Routine DestroyStage(float audioLength);
  engine::Routine EndGame(float delay);
  engine::SceneObject& CurrentStage() const;

  std::map<int, engine::Ref<engine::SceneObject>> m_stageMap;
  int m_stageCount = 0;
  int m_stageNumber = 1;
  int m_spaceCompletion = 0;
  float m_volume = 1;
  engine::Ref<engine::AudioSource> m_music;
  engine::Ref<engine::AudioSource> m_winnerSound;
  bool m_isExit = false;
  bool m_stageWon = false;
};

}  // namespace DragDropPuzzle
