#pragma once

#include <map>

#include "engine/audio/audio_source.h"
#include "engine/core/routine.h"
#include "framework/game_manager_component.h"

namespace roulette {

/// The roulette game ("roulette"): wheels that open and close on their win marker. It keeps its
/// own stage list and stage change; a stage is won when every wheel of its "RouletteContainer"
/// holds its answer.
class RouletteGameManager : public framework::GameManager::GameManagerComponent {
 public:
  static constexpr const char* templateType = "roulette";

  engine::Ref<engine::AudioSource> audioSourceBackground;
  engine::Ref<engine::SceneObject> stageContainer;
  int stageCount = 0;
  int stageNumber = 1;
  float volume = 1;
  std::map<int, engine::Ref<engine::SceneObject>> stageMap;

  /// Starts the stage change (or the end of the game) once every wheel of the stage has won.
  void CheckWinStage();
  engine::Routine MoveToNextStage(float delay);
  engine::Routine EndGame(float delay);
  void LowerVolume();
  void NormalVolume();
  /// A stage change or the end of the game has started: the stage's wheels are left alone.
  bool IsStageChanging() const { return m_stageChanging; }
  /// The current stage's object; throws for a number missing from `stageMap`.
  engine::SceneObject& CurrentStage() const;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  bool m_stageChanging = false;
};

}  // namespace roulette
