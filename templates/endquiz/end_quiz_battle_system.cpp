/*
 * Runs the battle as a chain of coroutines that share one question counter. OnStart gathers the
 * scene parts and starts QuestionState, which shows the panel and then ends; the battle stays idle
 * until an answer comes in through CorrectAnswerResponse or WrongAnswerResponse. Answer closes the
 * panel, advances the counter and starts the routine for that outcome, and that routine ends in
 * NextQuestion or in defeat. NextQuestion either starts QuestionState again or plays the victory.
 * Both endings set winGame and then gameIsDone before GameOver, because the end-quiz handler reads
 * the two flags when it reports the result.
 */
#include "templates/endquiz/end_quiz_battle_system.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/vibration.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "templates/endquiz/end_quiz_hud.h"
#include "templates/endquiz/end_quiz_intro_dialogue_manager.h"
#include "templates/endquiz/end_quiz_quiz_system.h"
#include "templates/endquiz/scene_lookup.h"

namespace endQuizBattle {

namespace {

// Images and labels of every descendant, depth first; `skipActiveImages` leaves the selection
// highlights (and only them, not their children) as they are.
void SwitchGraphics(engine::SceneObject& target, bool enabled, bool skipActiveImages) {
  // The target's own image and label are not touched, since the walk starts at its children.
  for (const engine::Ref<engine::SceneObject>& child : target.Children()) {
    if (!(skipActiveImages && child->name == "ActiveImage")) {
      if (const engine::Ref<engine::Image> image = child->GetComponent<engine::Image>()) image->SetEnabled(enabled);
      if (const engine::Ref<engine::Text> text = child->GetComponent<engine::Text>()) text->SetEnabled(enabled);
    }
    // The recursion stands outside the name test, so graphics below an "ActiveImage" are still
    // switched.
    SwitchGraphics(*child, enabled, skipActiveImages);
  }
}

}  // namespace

// CallLater names its target by string, so a method called that way has to be listed here;
// NextQuestion relies on this for "EnemyLoseState". The table is built on the first call and
// extends the base class's table.
const engine::MethodTable& EndQuizBattleSystem::Methods() const {
  static const engine::MethodTable table(GameManagerComponent::Methods(),
                                         {{"EnemyLoseState", engine::MethodTable::Bind(&EndQuizBattleSystem::EnemyLoseState)},
                                          {"NextQuestion", engine::MethodTable::Bind(&EndQuizBattleSystem::NextQuestion)}});
  return table;
}

void EndQuizBattleSystem::OnStart() {
  SetTemplateType();
  state = BattleState::START;
  bgmSource = Required<engine::AudioSource>(Object());
  // The authored volume is kept before anything lowers it, and every later change is worked out
  // from it. With 0.8 in the scene, the music drops to 0.4 under a jingle and returns to exactly
  // 0.8, however many turns are played.
  maxBgmVolume = bgmSource->volume;
  // Must come before QuestionState, which uses the fighters, the dialogue and the panel found
  // here.
  InitiateBattle();
  StartRoutine(QuestionState());
}

void EndQuizBattleSystem::SetTemplateType() { GetGameTemplateRecorder().SetTemplateType(templateType); }

void EndQuizBattleSystem::InitiateBattle() {
  const engine::Ref<engine::SceneObject> root = Object().Parent();
  if (!root) throw std::runtime_error("endquiz: " + Object().Path() + " is not under the battle's root");
  engine::SceneObject& battleUI = Child(*root, "BattleUI");
  playerHUD = Required<EndQuizHUD>(Child(battleUI, "PlayerHUD"));
  playerHUD->SetupHUD();
  enemyHUD = Required<EndQuizHUD>(Child(battleUI, "EnemyHUD"));
  enemyHUD->SetupHUD();
  engine::SceneObject& popUp = Child(battleUI, "PopUp");
  panelpopUp = Child(popUp, "Panel");
  truePopUp = Child(popUp, "TruePopUp");
  falsePopUp = Child(popUp, "FalsePopUp");
  for (const engine::Ref<engine::SceneObject>& shown : {panelpopUp, truePopUp, falsePopUp}) shown->SetActive(false);
  quizUI = Child(battleUI, "QuestionUI");
  questionAttribute = Required<EndQuiz_QuizSystem>(*quizUI);
  questionAttribute->InitializeQuizUI();
  // Needs both questionAttribute and quizUI, so it follows their lookup. The panel object stays
  // active; its graphics go dark and isQuestionState becomes false.
  DisabledQuizUI();
  engine::SceneObject& intro = Child(battleUI, "IntroDialog");
  dialogueManager = Required<EndQuizIntroDialogueManager>(intro);
  DisableUIComponent(intro);
  playerUnit = Required<EndQuizUnit>(Child(Child(*root, "PlayerBattleStation"), "Unit"));
  enemyUnit = Required<EndQuizUnit>(Child(Child(*root, "EnemyBattleStation"), "Unit"));
  playerUnitAudioManager = playerUnit->audioManager;
  enemyUnitAudioManager = enemyUnit->audioManager;
}

void EndQuizBattleSystem::DisabledQuizUI() {
  questionAttribute->isQuestionState = false;
  DisableUIComponent(*quizUI);
}

void EndQuizBattleSystem::EnabledQuizUI() {
  questionAttribute->isQuestionState = true;
  EnabledUIComponent(*quizUI);
}

void EndQuizBattleSystem::DisableUIComponent(engine::SceneObject& target) { SwitchGraphics(target, false, false); }

void EndQuizBattleSystem::EnabledUIComponent(engine::SceneObject& target) { SwitchGraphics(target, true, true); }

// Callers wait for the returned time before they put the pop-up away, so a pop-up without a clip
// still stays readable for two seconds.
float EndQuizBattleSystem::PlayPopUpAudio(engine::SceneObject& popUp) {
  const engine::Ref<engine::AudioSource> jingle = popUp.GetComponent<engine::AudioSource>();
  if (!jingle || !jingle->clip) return 2;
  jingle->Play();
  return static_cast<float>(jingle->ClipLength());
}

void EndQuizBattleSystem::SetMusicVolume(float volume) { bgmSource->volume = volume; }

// Takes a pointer to a duration method and calls it on both fighters, so a wait covers the slower
// one: 0.8 and 1.2 seconds give 1.2.
float EndQuizBattleSystem::Both(float (EndQuizUnit::*duration)() const) const {
  return std::max(((*playerUnit).*duration)(), ((*enemyUnit).*duration)());
}

// The intro length is a plain field rather than a method of the unit, so Both cannot take it.
float EndQuizBattleSystem::BothIntro() const {
  return std::max(playerUnit->animAttribute.unitAnimLength.introTime, enemyUnit->animAttribute.unitAnimLength.introTime);
}

engine::Routine EndQuizBattleSystem::QuestionState() {
  // The entrance and the intro dialogue belong to the first question; from number 1 on the routine
  // goes straight to the panel.
  if (currentQuestionNumber == 0) {
    co_await engine::WaitSeconds(BothIntro());
    EnabledUIComponent(dialogueManager->Object());
    dialogueManager->StartIntroDialog();
    // The dialogue has no fixed length: the routine is held here until the manager raises its
    // flag.
    co_await engine::WaitUntil([this] { return dialogueManager && dialogueManager->intoDialogFinished; });
    co_await engine::WaitSeconds(Both(&EndQuizUnit::IdleAnimLoopTime));
  }
  EnabledQuizUI();
  questionAttribute->DisplayQuestions(currentQuestionNumber);
}

void EndQuizBattleSystem::CorrectAnswerResponse() { Answer(true); }

void EndQuizBattleSystem::WrongAnswerResponse() { Answer(false); }

void EndQuizBattleSystem::Answer(bool right) {
  std::vector<EndQuiz_QuizSystem::Question>& questions = questionAttribute->questionSet;
  // Guards the index used below. With five questions, an answer arriving when the counter is 5 is
  // refused as question 6 of 5, because the message counts from one.
  if (currentQuestionNumber < 0 || currentQuestionNumber >= static_cast<int>(questions.size())) {
    throw std::out_of_range("endquiz: an answer to question " + std::to_string(currentQuestionNumber + 1) + " of " +
                            std::to_string(questions.size()));
  }
  DisabledQuizUI();
  panelpopUp->SetActive(true);
  (right ? truePopUp : falsePopUp)->SetActive(true);
  // The result is stored under the old number before the counter moves on. From here
  // currentQuestionNumber means the next question, which is what NextQuestion compares with the
  // size of the set.
  questions[static_cast<std::size_t>(currentQuestionNumber)].correctResponse = right;
  ++currentQuestionNumber;
  // The state has to be read before a routine starts, since both attack routines overwrite it.
  if (state == BattleState::ENEMY_ON_STATUS) {
    StartRoutine(right ? CorrectResponse_EnemyOnStatusState() : WrongResponse_EnemyOnStatusState());
  } else {
    StartRoutine(right ? PlayerAttackState() : EnemyAttackState());
  }
}

// The references are taken by value because the coroutine still uses them after it has been
// suspended, when the caller's arguments may be gone.
engine::Routine EndQuizBattleSystem::Strike(engine::Ref<engine::SceneObject> popUp, engine::Ref<EndQuizUnit> attacker,
                                            bool musicBackFirst) {
  SetMusicVolume(maxBgmVolume * lowerBGMConst);
  co_await engine::WaitSeconds(PlayPopUpAudio(*popUp));
  panelpopUp->SetActive(false);
  popUp->SetActive(false);
  // Without musicBackFirst the music stays low through the attack and Hit restores it. A caller
  // that does not go on to Hit must pass true, or the music would stay low.
  if (musicBackFirst) SetMusicVolume(maxBgmVolume);
  attacker->Trigger("doAttack");
  (attacker == playerUnit ? playerUnitAudioManager : enemyUnitAudioManager).PlayAttackAudio();
  // The caller resumes after the attack animation's time, so the blow lands when the swing is
  // over.
  co_await engine::WaitSeconds(attacker->AttackAnimDuration());
}

void EndQuizBattleSystem::Hit(EndQuizUnit& defender) {
  defender.TriggerEffect("getDamage");
  defender.Trigger("getDamage");
  engine::Vibration::Vibrate(GetWorld());
  (&defender == playerUnit.Get() ? playerUnitAudioManager : enemyUnitAudioManager).PlayDamageAudio();
  SetMusicVolume(maxBgmVolume);
}

engine::Routine EndQuizBattleSystem::PlayerAttackState() {
  GetWorld().Log().Info("Player Attack");
  state = BattleState::PLAYERATTACK;
  co_await Strike(truePopUp, playerUnit, false);
  Hit(*enemyUnit);
  enemyHUD->ReduceHP();
  // Holds the next question back while the enemy's bar is still marked as shrinking; a HUD that
  // has gone also ends the wait.
  co_await engine::WaitUntil([this] { return !enemyHUD || !enemyHUD->startReduceHealth; });
  co_await engine::WaitSeconds(Both(&EndQuizUnit::IdleAnimLoopTime));
  NextQuestion();
}

engine::Routine EndQuizBattleSystem::EnemyAttackState() {
  engine::World& world = GetWorld();
  world.Log().Info("Enemy Attack");
  state = BattleState::ENEMYATTACK;
  co_await Strike(falsePopUp, enemyUnit, false);
  Hit(*playerUnit);
  playerHUD->ReduceHP();
  // Health is read after ReduceHP and decides the turn. A wrong answer to the last question that
  // leaves health above zero still goes to NextQuestion, which then finds no question left and
  // declares the win.
  if (playerUnit->currentHealth > 0) {
    co_await engine::WaitSeconds(Both(&EndQuizUnit::IdleAnimLoopTime));
    NextQuestion();
    co_return;
  }
  playerUnit->unitAnim->SetBool("isLose", true);
  enemyUnit->Trigger("isWin");
  // The winner's sound comes first, and the time it returns delays the loser's sound.
  co_await engine::WaitSeconds(enemyUnitAudioManager.PlayWinAudio());

  playerUnitAudioManager.PlayLoseAudio();
  winGame = false;
  world.Log().Info("LOSE");
  co_await engine::WaitSeconds(std::max(playerUnit->LoseAnimLoopTime(), enemyUnit->WinAnimLoopTime()));
  gameIsDone = true;
  world.Log().Info("QUIT GAME");
  GameOver();
}

// A stunned enemy is struck and shows its status effect, but its bar is not reduced and Hit is not
// used, hence the music returning inside Strike.
engine::Routine EndQuizBattleSystem::CorrectResponse_EnemyOnStatusState() {
  GetWorld().Log().Info("Enemy is Stunned");
  co_await Strike(truePopUp, playerUnit, true);
  enemyUnit->TriggerEffect("getStatus");
  engine::Vibration::Vibrate(GetWorld());
  enemyUnitAudioManager.PlayStatusAudio();
  co_await engine::WaitSeconds(enemyUnit->animAttribute.unitAnimLength.statusTime);
  co_await engine::WaitSeconds(Both(&EndQuizUnit::IdleAnimLoopTime));
  NextQuestion();
}

// While the enemy is stunned a wrong answer costs the player nothing: the pop-up and its jingle
// play, no one attacks, and the next question follows.
engine::Routine EndQuizBattleSystem::WrongResponse_EnemyOnStatusState() {
  GetWorld().Log().Info("Enemy is Stunned");
  SetMusicVolume(maxBgmVolume * lowerBGMConst);
  co_await engine::WaitSeconds(PlayPopUpAudio(*falsePopUp));

  panelpopUp->SetActive(false);
  falsePopUp->SetActive(false);
  SetMusicVolume(maxBgmVolume);
  NextQuestion();
}

// The counter has already moved past the answered question. With five questions, the answer to
// index 4 leaves it at 5, which is not below 5, so the victory part runs.
void EndQuizBattleSystem::NextQuestion() {
  if (currentQuestionNumber < static_cast<int>(questionAttribute->questionSet.size())) {
    StartRoutine(QuestionState());
    return;
  }
  playerUnit->Trigger("isWin");
  enemyUnit->unitAnim->ResetTrigger("getStatus");
  enemyUnit->unitAnim->SetBool("isLose", true);
  // The enemy's losing sound is scheduled for when the player's winning sound ends, while
  // WinStateAnim runs alongside.
  CallLater("EnemyLoseState", playerUnitAudioManager.PlayWinAudio());
  // The finishing blow lowers the health and raises the bar's flag directly instead of going
  // through ReduceHP.
  --enemyUnit->currentHealth;
  enemyHUD->startReduceHealth = true;
  enemyHUD->enemyStunnedText->SetActive(false);
  winGame = true;
  GetWorld().Log().Info("WIN");
  StartRoutine(WinStateAnim());
}

void EndQuizBattleSystem::EnemyLoseState() { enemyUnitAudioManager.PlayLoseAudio(); }

engine::Routine EndQuizBattleSystem::WinStateAnim() {
  // Waits for the longer of the two closing animations, so neither is cut off by GameOver.
  co_await engine::WaitSeconds(std::max(playerUnit->WinAnimLoopTime(), enemyUnit->LoseAnimLoopTime()));
  gameIsDone = true;
  GetWorld().Log().Info("QUIT GAME");
  GameOver();
}

}  // namespace endQuizBattle
