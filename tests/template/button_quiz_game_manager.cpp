/*
 * Plays a quiz by listening to two named buttons in the active stage. Starting sets up the base
 * game manager before the first stage is searched. Each right answer advances the progression bar
 * and the stage, then either listens to the new stage's buttons or, when no stage is active,
 * stores the assessment and ends the game. A wrong answer records the mistake without moving on.
 */
#include "tests/template/button_quiz_game_manager.h"

#include "engine/content/component_registry.h"
#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace test_template {

engine::FieldList<ButtonQuizGameManager> ButtonQuizGameManager::ContentFields() {
  return {{"rightButton", &ButtonQuizGameManager::rightButton}, {"wrongButton", &ButtonQuizGameManager::wrongButton}};
}

void ButtonQuizGameManager::OnStart() {
  GetGameTemplateRecorder().SetTemplateType(templateType);
  InitializeGameManager();
  SetProgressionBarGameObject(GetWorld().Find("ProgressionBarCanvas"));
  ListenToStage();
}

void ButtonQuizGameManager::ListenToStage() {
  const engine::Ref<engine::SceneObject> stage = ActiveStage();
  if (!stage) return;
  const engine::Ref<ButtonQuizGameManager> self(this);
  const auto listen = [&](const std::string& name, void (ButtonQuizGameManager::*answer)()) {
    const engine::Ref<engine::SceneObject> object = stage->FindChild(name);
    const engine::Ref<engine::Button> button = object ? object->GetComponent<engine::Button>() : engine::Ref<engine::Button>();
    if (!button) {
      GetWorld().Log().Error("button quiz: " + stage->name + " has no button '" + name + "'");
      return;
    }
    // The listener tests its reference before it calls the answer method, so a press does nothing
    // once that reference is empty.
    button->AddListener([self, answer] {
      if (self) ((*self).*answer)();
    });
  };
  listen(rightButton, &ButtonQuizGameManager::RightAnswer);
  listen(wrongButton, &ButtonQuizGameManager::WrongAnswer);
}

void ButtonQuizGameManager::RightAnswer() {
  AddProgressionBarValue();
  MoveToNextStage();
  if (ActiveStage()) {
    ListenToStage();
    return;
  }
  gameAssestment().AssestmentResultToJson(GetWorld(), gameAssestment().assestmentResult);
  GameOver();
}

void ButtonQuizGameManager::WrongAnswer() {
  AddFalseCount();
  SetStageAssestmentToFalse();
}

}  // namespace test_template
