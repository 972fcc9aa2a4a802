#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "framework/game_manager_component.h"
#include "templates/endquiz/end_quiz_hud.h"
#include "templates/endquiz/end_quiz_intro_dialogue_manager.h"
#include "templates/endquiz/end_quiz_quiz_system.h"
#include "templates/endquiz/end_quiz_unit.h"

namespace endQuizBattle {

enum class BattleState { START = 0, PLAYERATTACK = 1, ENEMYATTACK = 2, ENEMY_ON_STATUS = 3 };

/// The end-of-lesson quiz battle: one question a turn; a right answer makes the player attack, a
/// wrong one makes the enemy attack. The enemy's bar starts at the number of questions less two
/// and, once it runs out, the enemy stays stunned; the player wins by answering every question
/// and loses when the hearts run out. Lives on "GameManager" under "EndQuizBattle".
class EndQuizBattleSystem : public framework::GameManager::GameManagerComponent {
 public:
  static constexpr const char* templateType = framework::RecordGameTemplate::EndQuizBattle;
  static constexpr float lowerBGMConst = 0.5f;

  BattleState state = BattleState::START;
  engine::Ref<EndQuizHUD> playerHUD;
  engine::Ref<EndQuizHUD> enemyHUD;
  engine::Ref<engine::SceneObject> panelpopUp;
  engine::Ref<engine::SceneObject> truePopUp;
  engine::Ref<engine::SceneObject> falsePopUp;
  engine::Ref<engine::SceneObject> quizUI;
  engine::Ref<EndQuiz_QuizSystem> questionAttribute;
  int currentQuestionNumber = 0;
  engine::Ref<EndQuizUnit> playerUnit;
  engine::Ref<EndQuizUnit> enemyUnit;
  EndQuizUnit::UnitAudioManager playerUnitAudioManager;
  EndQuizUnit::UnitAudioManager enemyUnitAudioManager;
  engine::Ref<engine::AudioSource> bgmSource;
  float maxBgmVolume = 1;
  engine::Ref<EndQuizIntroDialogueManager> dialogueManager;
  bool winGame = false;
  bool gameIsDone = false;

  const engine::MethodTable& Methods() const override;

  /// The answer to the current question; called once per answered question by the quiz panel or
  /// by the end-quiz handler.
  void CorrectAnswerResponse();
  void WrongAnswerResponse();

  void DisabledQuizUI();
  void EnabledQuizUI();
  /// Switches the images and labels of every descendant off (or on; "ActiveImage" objects, the
  /// selection highlights, stay off). Whether objects are active is left alone.
  static void DisableUIComponent(engine::SceneObject& target);
  static void EnabledUIComponent(engine::SceneObject& target);
  void NextQuestion();
  /// Plays the pop-up's jingle and returns its length; 2 seconds without one.
  float PlayPopUpAudio(engine::SceneObject& popUp);
  void EnemyLoseState();
  void SetTemplateType();
  void InitiateBattle();

 protected:
  void OnStart() override;

 private:
  engine::Routine QuestionState();
  engine::Routine PlayerAttackState();
  engine::Routine EnemyAttackState();
  engine::Routine CorrectResponse_EnemyOnStatusState();
  engine::Routine WrongResponse_EnemyOnStatusState();
  engine::Routine WinStateAnim();

  void Answer(bool right);
  /// The pop-up's jingle under lowered music, the pop-up put away, then the attacker's strike
  /// (the music back before it when `musicBackFirst`).
  engine::Routine Strike(engine::Ref<engine::SceneObject> popUp, engine::Ref<EndQuizUnit> attacker, bool musicBackFirst);
  /// The defender takes the blow: hit effect, its damage animation, a vibration, its damage
  /// sound, and the music back at full volume.
  void Hit(EndQuizUnit& defender);
  void SetMusicVolume(float volume);
  /// The larger of the two fighters' values.
  float Both(float (EndQuizUnit::*duration)() const) const;
  float BothIntro() const;
};

}  // namespace endQuizBattle
