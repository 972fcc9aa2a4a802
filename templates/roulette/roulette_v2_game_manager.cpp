/*
 * Runs the game from press to release: a press clears each wheel's current item, wheels record a
 * new one as items enter their windows, and the release judges the first wheel that holds one.
 * Once each wheel is marked right, winStage stops further judging and NextStage is scheduled after
 * the winner sound. NextStage either takes up the next stage's wheels or, with no stage left,
 * writes the result and ends the game.
 */
#include "templates/roulette/roulette_v2_game_manager.h"

#include "engine/core/engine_errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/image.h"
#include "framework/stage_attribute.h"
#include "templates/roulette/roulette_v2_logic.h"

namespace roulette {

namespace {

RouletteV2Logic& WheelOf(const engine::Ref<engine::SceneObject>& wheel) {
  const engine::Ref<RouletteV2Logic> logic = wheel->GetComponent<RouletteV2Logic>();
  if (!logic) throw engine::MissingReferenceError("wheel " + wheel->name + " has no RouletteV2Logic");
  return *logic;
}

// The right wheel keeps only its item: its border, its turning and the other items go.
void Lock(engine::SceneObject& wheel, RouletteV2Logic& logic) {
  // The border is optional: without the child or its Image there is nothing to hide, whereas a
  // missing strip below throws.
  if (const engine::Ref<engine::SceneObject> border = wheel.FindChild("Border")) {
    if (const engine::Ref<engine::Image> image = border->GetComponent<engine::Image>()) image->SetEnabled(false);
  }
  logic.SetScrollEnabled(false);
  const engine::Ref<engine::SceneObject> content = wheel.FindPath("ViewArea/Content");
  if (!content) throw engine::MissingReferenceError("wheel " + wheel.name + " has no ViewArea/Content");
  for (const auto& item : content->Children()) {
    // Compares objects, not names, so another item with the same name as the current one is hidden
    // as well.
    if (item.Get() == logic.currentActiveItem.Get()) continue;
    if (const engine::Ref<engine::Image> image = item->GetComponent<engine::Image>()) image->SetEnabled(false);
  }
}

}  // namespace

const engine::MethodTable& RouletteV2GameManager::Methods() const {
  // Extends the base table with the name that CheckWinCondition passes to CallLater; the two
  // strings must stay equal.
  static const engine::MethodTable table(GameManagerComponent::Methods(),
                                         {{"NextStage", engine::MethodTable::Bind(&RouletteV2GameManager::NextStage)}});
  return table;
}

void RouletteV2GameManager::OnStart() {
  GetGameTemplateRecorder().SetTemplateType(templateType);
  InitializeGameManager();
  GetActiveStageRoulletes();
  SetProgressionBarGameObject(GetWorld().Find("ProgressionBarCanvas"));
}

void RouletteV2GameManager::GetActiveStageRoulletes() {
  const engine::Ref<engine::SceneObject> wheels = ActiveStage()->FindChild("RouletteItems");
  if (!wheels) throw engine::MissingReferenceError("stage " + ActiveStage()->name + " has no RouletteItems");
  roulletes = wheels->Children();
  // Lets OnFrame judge again; after the last stage this is not reached, so winStage stays true.
  winStage = false;
}

void RouletteV2GameManager::OnFrame() {
  if (winStage) return;
  const engine::InputSystem* input = GetWorld().GetSystem<engine::InputSystem>();
  if (!input) return;
  const engine::PointerModel& pointers = input->Pointers();
  if (pointers.PrimaryWentDown()) {
    // Only an item that enters a window after this press can be judged on release; a click that
    // moves nothing leaves the wheels empty and counts as neither right nor wrong.
    for (const auto& wheel : roulletes) WheelOf(wheel).currentActiveItem = nullptr;
  }
  if (!pointers.PrimaryWentUp()) return;
  activeRoullete = nullptr;
  for (const auto& wheel : roulletes) {
    if (WheelOf(wheel).currentActiveItem) {
      activeRoullete = wheel;
      break;
    }
  }
  if (activeRoullete) {
    RouletteV2Logic& logic = WheelOf(activeRoullete);
    framework::StageAttribute& stage = *ActiveStage()->GetComponent<framework::StageAttribute>();
    if (logic.currentActiveItem->name == logic.correctItem) {
      stage.PlayCorrectSound();
      logic.isCorrectAnswer = true;
      if (logic.isAnswerCorrectLock) Lock(*activeRoullete, logic);
    } else {
      SetStageAssestmentToFalse();
      stage.PlayWrongSound();
      // A wheel that was right earlier loses that state when it is turned to a wrong item.
      logic.isCorrectAnswer = false;
      AddFalseCount();
    }
  }
  CheckWinCondition();
}

void RouletteV2GameManager::CheckWinCondition() {
  for (const auto& wheel : roulletes) {
    if (!WheelOf(wheel).isCorrectAnswer) return;
  }
  for (const auto& wheel : roulletes) WheelOf(wheel).SetScrollEnabled(false);
  // OnFrame returns early from here on, so releases during the winner sound cannot schedule
  // NextStage a second time.
  winStage = true;
  AddProgressionBarValue();
  CallLater("NextStage", ActiveStage()->GetComponent<framework::StageAttribute>()->PlayWinnerAudio());
}

void RouletteV2GameManager::NextStage() {
  MoveToNextStage();
  if (ActiveStage()) {
    GetActiveStageRoulletes();
    return;
  }
  if (const engine::Ref<engine::SceneObject> bar = State().ProgressionBar) GetWorld().Destroy(*bar);
  gameAssestment().AssestmentResultToJson(GetWorld(), gameAssestment().assestmentResult);
  GameOver();
}

}  // namespace roulette
