#include "templates/calculator/calculator_game_manager.h"

#include "engine/core/engine_errors.h"
#include "engine/core/json_record.h"
#include "engine/core/layer_names.h"
#include "engine/core/log_stream.h"
#include "engine/core/preference_store.h"
#include "engine/core/scene_object.h"
#include "engine/core/text_format.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace calculator {

namespace {

void MoveLayer(engine::SceneObject& object, int from, int to) {
  if (object.layer == from) object.layer = to;
  for (const auto& child : object.Children()) MoveLayer(*child, from, to);
}

}  // namespace

void CalculatorGameManager::OnCreate() {
  AdjustCamera();
  const engine::Ref<engine::SceneObject> parent = Object().Parent();
  if (!parent) return;
  // The exercise board is authored as an overlay; it is drawn through the main camera so that it
  // letterboxes with the rest of the scene.
  if (const engine::Ref<engine::Canvas> canvas = parent->GetComponent<engine::Canvas>()) {
    canvas->renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
    canvas->worldCamera = engine::Camera::Main(GetWorld());
    // Placed at once in front of the camera: left laid out as an overlay until the next frame,
    // the window drew it several times slower from then on.
    canvas->Layout();
  }
  MoveLayer(*parent, engine::LayerNames::NameToLayer("UI"), engine::LayerNames::NameToLayer("Default"));
}

void CalculatorGameManager::OnStart() {
  engine::World& world = GetWorld();
  world.Preferences().SetString(State().SCORE_KEY, engine::ToJson(scoreContract));
  GetGameTemplateRecorder().SetTemplateType(templateType);
  stageContainer = world.Find("Stage");
  engine::SceneObject& container = *stageContainer;
  stageCount = container.ChildCount();
  for (const auto& child : container.Children()) {
    const int number = engine::ParseInt32(engine::RemoveAll(child->name, "Stage"));
    stageMap[number] = child;
    if (number != 1) child->SetActive(false);
  }
  audioSourceBackground = Object().GetComponent<engine::AudioSource>();
  volume = audioSourceBackground && audioSourceBackground->clip ? audioSourceBackground->volume : 1.0f;
}

void CalculatorGameManager::MoveToNextStage(float delay) {
  m_stageChangePending = true;
  StartRoutine(NextStageAfter(delay));
}

engine::Routine CalculatorGameManager::NextStageAfter(float delay) {
  co_await engine::WaitSeconds(delay);
  const auto current = stageMap.find(stageNumber);
  if (current != stageMap.end() && current->second) {
    GetWorld().Destroy(*current->second);
    ++stageNumber;
  }
  if (stageNumber > stageCount) {
    EndGame();
    co_return;
  }
  ShowStage();
  // The won stage is removed at the end of this frame; until then a submit would still see it.
  co_await engine::NextFrame();
  m_stageChangePending = false;
}

void CalculatorGameManager::ShowStage() {
  const auto next = stageMap.find(stageNumber);
  if (next == stageMap.end() || !next->second) {
    m_stageChangePending = false;
    throw engine::IndexError("calculator: no stage numbered " + std::to_string(stageNumber) +
                             " (stages must be numbered from 1 without gaps)");
  }
  engine::SceneObject& stage = *next->second;
  stage.SetActive(true);
  ReplaceInstructionButton(stage);
}

void CalculatorGameManager::EndGame() {
  GetWorld().Log().Info("Quit Game");
  GameOver();
}

void CalculatorGameManager::LowerVolume() {
  if (audioSourceBackground) audioSourceBackground->volume = volume * 0.8f;
}

void CalculatorGameManager::NormalVolume() {
  if (audioSourceBackground) audioSourceBackground->volume = volume;
}

}  // namespace calculator
