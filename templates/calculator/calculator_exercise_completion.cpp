/*
 * Turns a press of the submit button into a verdict on the active stage. All exercises are sorted
 * into correct and wrong before anything is counted or marked, so an unfinished one can still
 * cancel the whole submission. A wrong result starts a delayed reset here, while a fully correct
 * one hands over to the game manager, whose pending flag then blocks further submits.
 */
#include "templates/calculator/calculator_exercise_completion.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "templates/calculator/calculator_answer_checker.h"
#include "templates/calculator/calculator_game_manager.h"
#include "templates/calculator/calculator_stage_attribute.h"
#include "templates/calculator/key_binding.h"

namespace calculator {

void CalculatorExerciseCompletion::OnStart() {
  gameManager = FindCalculatorGameManager(GetWorld());
  m_look = KeyPressLook::Of(Object());
  activaImage = m_look.pressed;
  BindPress(*this, &CalculatorExerciseCompletion::SubmitAllCompletion);
}

void CalculatorExerciseCompletion::SubmitAllCompletion() {
  // A second win would schedule a second stage change, which destroys the next stage.
  if (!gameManager || gameManager->IsStageChangePending()) return;
  const engine::Ref<engine::SceneObject> stages = GetWorld().Find("Stage");
  if (!stages) return;
  engine::Ref<engine::SceneObject> activeStage;
  // The first active child is the stage being played; its sounds are used for the result.
  for (const auto& child : stages->Children()) {
    if (child->ActiveSelf()) {
      activeStage = child;
      break;
    }
  }
  if (!activeStage) return;
  CalculatorStageAttribute& sounds = *activeStage->GetComponent<CalculatorStageAttribute>();
  // The click and the pressed look come before the judging, so a press that finds an unfinished
  // exercise still gets feedback.
  KeyPressLook::PlayClick(Object());
  m_look.image->SetEnabled(false);
  m_look.pressed->SetEnabled(true);
  m_look.ReleaseLater(*this);

  std::vector<engine::Ref<CalculatorAnswerChecker>> correct;
  std::vector<engine::Ref<CalculatorAnswerChecker>> wrong;
  for (const auto& stage : stages->Children()) {
    if (!stage->ActiveSelf()) continue;
    for (const auto& group : stage->Children()) {
      if (group->name != "Exercise") continue;
      for (const auto& exerciseObject : group->Children()) {
        const engine::Ref<CalculatorAnswerChecker> exercise = exerciseObject->GetComponent<CalculatorAnswerChecker>();
        if (!exercise) continue;
        const std::string result = exercise->CheckAnswerCompletion();
        // An exercise still being typed makes the whole submission count for nothing, whatever
        // the order of the exercises.
        if (result == CalculatorAnswerChecker::unFinished) return;
        (result == CalculatorAnswerChecker::splendid ? correct : wrong).push_back(exercise);
      }
    }
  }
  // Counts exercises, not spaces: of three exercises with two wrong, 2 is added, however many
  // spaces in them are wrong.
  gameManager->falseAnswerCount += static_cast<int>(wrong.size());
  if (!wrong.empty()) {
    // The value returned by the sound call is the waiting time, so the wrong exercises keep their
    // text and marks until it has passed. The list is copied into the routine and stays usable for
    // the marking below.
    StartRoutine(ReloadAfter(sounds.PlayLoserAudio(), wrong));
  } else {
    // Sets the pending flag at once, before the delay starts, so the next press is already refused
    // at the top of this method.
    gameManager->MoveToNextStage(sounds.PlayWinnerAudio());
  }
  // Correct exercises are not part of the later reset, so they keep their text and count as
  // correct again on the next try.
  for (const auto& exercise : correct) exercise->UpdateSpaceColor(CalculatorAnswerChecker::splendid);
  for (const auto& exercise : wrong) exercise->UpdateSpaceColor(CalculatorAnswerChecker::wrong);
}

// The list is taken by value because the coroutine outlives the call that started it; a reference
// to the caller's local vector would dangle after the wait.
engine::Routine CalculatorExerciseCompletion::ReloadAfter(double seconds, std::vector<engine::Ref<CalculatorAnswerChecker>> wrong) {
  co_await engine::WaitSeconds(seconds);
  for (const auto& exercise : wrong) {
    // The exercise may have been destroyed during the wait, so each reference is tested again.
    if (exercise) exercise->ReloadSpace();
  }
}

}  // namespace calculator
