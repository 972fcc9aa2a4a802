#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "framework/game_assestment.h"
#include "framework/record_game_template.h"
#include "framework/score_contract.h"
#include "framework/unity_player_events.h"

namespace framework::GameManager {

/// State shared by every game manager and stage of the running player (class-wide), kept for the
/// whole run and never reset.
struct GameManagerState {
  engine::Ref<engine::SceneObject> ProgressionBar;
  bool activateProgbar = false;
  int progBarStageNum = 1;
  std::shared_ptr<UnityPlayerEvents> unityPlayerEvents;
  engine::Ref<engine::AudioSource> gameAudioBackground;
  std::string SCORE_KEY = "score_key";
  std::string FALSECOUNT_KEY = "falseCount_key";
};

/// The base of every template's game manager: the stage list read from "Stage", the move to the
/// next stage, the wrong-answer count, the score contract, the assessment, the end of the game
/// and the 16:9 camera set-up.
class GameManagerComponent : public engine::Component {
 public:
  static constexpr float targetAspectRatio = 1.7777778f;
  static constexpr float BGM_VOLUME = 0.4f;

  bool bgmUseDefaultVolume = true;

  static engine::FieldList<GameManagerComponent> ContentFields();

  engine::Ref<engine::SceneObject> ActiveStage() const { return m_activeStage; }
  GameAssestment& gameAssestment() { return m_gameAssestment; }
  ScoreContract scoreContract;
  int falseAnswerCount = 0;

  void AddFalseCount() { ++falseAnswerCount; }
  /// Writes `scoreContract` as JSON under the score key.
  void StoreScoreContract();
  /// Starts the progression bar's move to the next stage mark, when there is a bar.
  void AddProgressionBarValue();
  void SetProgressionBarGameObject(engine::Ref<engine::SceneObject> progressionBar);
  RecordGameTemplate GetGameTemplateRecorder();
  void InitializeGameAssestment();
  /// Marks the active stage as not understood. Throws for a stage name that is not "Stage" and a
  /// number, or a number outside the assessment.
  void SetStageAssestmentToFalse();
  void SetUnityPlayerEvent(std::shared_ptr<UnityPlayerEvents> events);
  void AdjustCamera();
  /// Hands the stage's instruction sound and its own "instruction" button to the host overlay
  /// through the hub; nothing without a hub or without such a child.
  void ReplaceInstructionButton(engine::SceneObject& activeStage);

  // The question window of the active stage: "QuestionButton" opens "Question", whose
  // "Panel/Exit" button closes it.
  engine::Ref<engine::Button> showWindowButton;
  engine::Ref<engine::Button> exitWindowButton;
  void InitiateQuestionButton();
  void ShowQuestionWindow();
  void DisableQuestionWindow();

  int StageCount() const { return m_stageCount; }
  int StageNumber() const { return m_stageNumber; }

 protected:
  /// Reads the stages, shows stage 1, sets up cameras, stores score 0 and prepares the assessment.
  void InitializeGameManager();
  /// Destroys the current stage and shows the next; `ActiveStage()` is null after the last.
  void MoveToNextStage();
  /// Stores {"score":30} and the wrong-answer count, raises the hub's quit event and quits.
  void GameOver();

  GameManagerState& State() const;
  void LowerVolume();
  /// The progression bar's step: moves the bar 0.01 towards the next stage mark while it runs.
  void OnFrame() override;

 private:
  void AddBackgroundCamera();
  void ResizeUICamera();
  void ResizeSceneCamera();
  void Resize(engine::Camera& camera) const;
  void SetGlobalBackgroundToBack();

  engine::Ref<engine::SceneObject> m_stageContainer;
  int m_stageCount = 0;
  int m_stageNumber = 1;
  std::map<int, engine::Ref<engine::SceneObject>> m_stageDictionary;
  engine::Ref<engine::SceneObject> m_activeStage;
  GameAssestment m_gameAssestment;
  engine::Ref<engine::Camera> m_backgroundCamera;
};

}  // namespace framework::GameManager
