#pragma once

#include <map>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "framework/game_manager_component.h"

class DragDropCountingStageAttribute;

/// The counting game: the child drags each stage's items onto spaces that count them aloud. When
/// the last item is counted the stage is judged: won when every space holds exactly its target,
/// else replayed from the start after the loser sound. It keeps its own stage list and finds its
/// stages, items and spaces by the tags "Stage", "Item" and "Space" (active objects only, so the
/// items and spaces are always the shown stage's). It records no template type and no assessment.
class DragDropCountingGameManager : public framework::GameManager::GameManagerComponent {
 public:
  /// Judges the stage when the item being counted is its last: the winner's way when every space
  /// is complete, else the loser's. Nothing while other items are still uncounted.
  void CheckWinState();
  /// The background music at a tenth of its start volume, while an instruction plays.
  void LowerBackgroundVolume();
  void NormalizeBackgroundVolume();

 protected:
  /// Sets up the cameras, reads the stages and hides all but Stage1.
  void OnCreate() override;
  void OnStart() override;
  /// Replaces the base frame step: refreshes the items and spaces and ends the game once no stage
  /// is left.
  void OnFrame() override;

 private:
  /// True when every item but the one being counted now is counted already.
  bool HasAllItemProcessed() const;
  void CheckStageWinner();
  void CheckStageLoser();
  engine::Routine MoveToNextStage(float delay);
  engine::Routine ReloadStage(float delay);
  /// Counter canvases ("Counter…" with a canvas scaler) scale from 1920 × 1080 and their labels
  /// get a white outline.
  void SetupCanvasScaleSize(engine::SceneObject& stage);
  void RefreshTagged();
  DragDropCountingStageAttribute& CurrentStageAttribute() const;

  std::vector<engine::Ref<engine::SceneObject>> stages;
  std::map<int, engine::Ref<engine::SceneObject>> stageMap;
  int stageCount = 0;
  int stageNumber = 1;
  std::vector<engine::Ref<engine::SceneObject>> items;
  std::vector<engine::Ref<engine::SceneObject>> space;
  int spaceCount = 0;
  int spaceCompletion = 0;
  engine::Ref<engine::SceneObject> winState;
  engine::Ref<engine::SceneObject> loseState;
  engine::Ref<engine::AudioSource> backgroundSound;
  float volume = 0;
  bool isExit = false;
};
