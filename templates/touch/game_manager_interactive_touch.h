#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/field.h"
#include "engine/content/texture.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "framework/game_manager_component.h"

namespace IntTouch {

/// The first tapping game ("interactive_touch"): the right items of each stage sit under its
/// "TrueContainer", the wrong ones under "FalseContainer". A right item stays chosen; a wrong one
/// is a wrong answer and un-chooses the stage's right items. When every right item is chosen the
/// next stage is shown; after the last, the winner board and sound close the game. It keeps its
/// own stage list: the objects tagged "Stage", numbered by name.
class GameManagerInteractiveTouch : public framework::GameManager::GameManagerComponent {
 public:
  static constexpr const char* templateType = "interactive_touch";

  std::shared_ptr<const engine::Texture> defaultCursor;  // the pointer's picture, optional

  engine::Ref<engine::AudioSource> audioSourceBackground;
  engine::Ref<engine::AudioSource> audioSourceWinner;
  engine::Ref<engine::SceneObject> listItemTrue;
  int maxTrueAnswer = 0;
  int trueAnswerCount = 0;
  int answerCount = 0;
  std::vector<engine::Ref<engine::SceneObject>> stageList;
  int stageCount = 1;  // the active stage's number
  float volume = 0;
  engine::Ref<engine::SceneObject> winnerBoard;

  static engine::FieldList<GameManagerInteractiveTouch> ContentFields();

  int GetMaxTrueAnswer() const { return maxTrueAnswer; }
  void IncreaseTrueAnswerCount();
  /// Un-chooses every right item of the active stage; both counts start over.
  void ReloadSelectedItem();
  int GetTrueAnswerCount() const { return trueAnswerCount; }
  int GetAnswerCount() const { return answerCount; }
  /// The background music at 80 % while an instruction plays.
  void LowerVolume();
  void NormalVolume();
  /// With every right item chosen: the next stage, or after the last the winner and the end.
  void CheckAnswer();

 protected:
  void OnCreate() override { AdjustCamera(); }
  void OnStart() override;
  /// Replaces the base frame step: finds the active stage's "TrueContainer".
  void OnFrame() override;

 private:
  engine::Routine EndGame(double delay);
  void SetTemplateType();
  void ReadStages();
};

}  // namespace IntTouch
