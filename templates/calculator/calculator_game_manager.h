#pragma once

#include <map>
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "framework/game_manager_component.h"

namespace calculator {

/// The calculator exercise ("calc"): stages of exercises whose answer spaces are typed on a
/// keypad and judged together by a submit button. It keeps its own stage list and stage change.
class CalculatorGameManager : public framework::GameManager::GameManagerComponent {
 public:
  static constexpr const char* templateType = "calc";

  /// The answer space keypad presses write into; kept after the space is unselected.
  engine::Ref<engine::SceneObject> spaceSelected;
  engine::Ref<engine::AudioSource> audioSourceBackground;
  engine::Ref<engine::SceneObject> stageContainer;
  int stageCount = 0;
  int stageNumber = 1;
  float volume = 1;
  std::map<int, engine::Ref<engine::SceneObject>> stageMap;


  /// Waits `delay` seconds, destroys the current stage and shows the next one, or ends the game
  /// after the last. Submits are refused from the call until the next stage is set up.
  void MoveToNextStage(float delay);
  /// True while a stage change is scheduled: the stage is won and a submit must change nothing.
  bool IsStageChangePending() const { return m_stageChangePending; }
  void EndGame();
  /// Lowers the background music to 80 % of `volume` while an instruction plays.
  void LowerVolume();
  void NormalVolume();

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  engine::Routine NextStageAfter(float delay);
  void ShowStage();

  bool m_stageChangePending = false;
};

}  // namespace calculator
