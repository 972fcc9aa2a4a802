/*
 * Runs the game from stage to stage. Setting up a stage collects its wheels, adds their correct
 * values to a running total and hooks the answer button; a press then judges wheel by wheel, and
 * each find lowers the total until zero schedules the next stage by method name. The wheels report
 * touches through the shared flag `userHasClicked`, which the next frame step turns into a hint
 * reset on each wheel. Wheels have to be collected before they are counted.
 */
#include "templates/roulette/roulette_v3_game_manager.h"

#include <string>

#include "engine/core/engine_errors.h"
#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "framework/stage_attribute.h"
#include "templates/roulette/roulette_v3_item.h"
#include "templates/roulette/roulette_v3_logic.h"

namespace roulette {

namespace {
// Positions, counted from 0, in the stage's own list of audio sources, so the wrong sound needs a
// stage with at least four of them.
constexpr int kCorrectSource = 2;
constexpr int kWrongSource = 3;
}  // namespace

// Makes `NextStage` callable by its name, which the `CallLater` in `CheckWinConditions` depends
// on.
const engine::MethodTable& RouletteV3GameManager::Methods() const {
  static const engine::MethodTable table(GameManagerComponent::Methods(),
                                         {{"NextStage", engine::MethodTable::Bind(&RouletteV3GameManager::NextStage)}});
  return table;
}

void RouletteV3GameManager::OnStart() {
  GetGameTemplateRecorder().SetTemplateType(templateType);
  InitializeGameManager();
  InitializeRoulleteV3Stage();
  SetProgressionBarGameObject(GetWorld().Find("ProgressionBarCanvas"));
}

// However many presses came since the last frame, the flag holds them as one reset.
void RouletteV3GameManager::OnFrame() {
  if (!userHasClicked) return;
  userHasClicked = false;
  for (const auto& wheel : roulettes) {
    if (wheel) wheel->TriggerResetPeriodicAnimation();
  }
}

void RouletteV3GameManager::InitializeRoulleteV3Stage() {
  m_stageWon = false;
  GetActiveStageRoulletes();
  GetTotalCorrectItems();
  GetAnswerButton();
}

void RouletteV3GameManager::GetActiveStageRoulletes() {
  roulettes.clear();
  const engine::Ref<engine::SceneObject> wheels = ActiveStage()->FindChild("RouletteItems");
  if (!wheels) throw engine::MissingReferenceError("stage " + ActiveStage()->name + " has no RouletteItems");
  // A child without a wheel leaves an empty entry, reported when the wheels are gone through.
  for (const auto& child : wheels->Children()) roulettes.push_back(child->GetComponent<RouletteV3Logic>());
}

// Adds to the total instead of setting it, since a won stage leaves it at zero: wheels with 2 and
// 3 values give 5. The listed values are counted, not `correctItems`, which a wheel fills only in
// its own start.
void RouletteV3GameManager::GetTotalCorrectItems() {
  for (const auto& wheel : roulettes) {
    if (wheel) totalCorrectItems += static_cast<int>(wheel->correctItemsValue.size());
  }
}

void RouletteV3GameManager::GetAnswerButton() {
  const engine::Ref<engine::SceneObject> button = ActiveStage()->FindChild("AnswerButton");
  answerButton = button ? button->GetComponent<engine::Button>() : engine::Ref<engine::Button>();
  if (!answerButton) throw engine::MissingReferenceError("stage " + ActiveStage()->name + " has no AnswerButton");
  const engine::Ref<RouletteV3GameManager> self(this);
  answerButton->AddListener([self] { self->CheckWinConditions(); });
}

engine::AudioSource& RouletteV3GameManager::StageSound(int index) const {
  const auto sources = ActiveStage()->GetComponents<engine::AudioSource>();
  if (index >= static_cast<int>(sources.size())) {
    throw engine::IndexError("stage " + ActiveStage()->name + " has no audio source " + std::to_string(index));
  }
  return *sources[static_cast<std::size_t>(index)];
}

void RouletteV3GameManager::CheckWinConditions() {
  if (m_stageWon) return;
  framework::StageAttribute& stage = *ActiveStage()->GetComponent<framework::StageAttribute>();
  for (std::size_t i = 0; i < roulettes.size(); ++i) {
    if (!roulettes[i]) throw engine::MissingReferenceError("wheel " + std::to_string(i) + " has no RouletteV3Logic");
    RouletteV3Logic& wheel = *roulettes[i];
    wheel.TriggerResetPeriodicAnimation();
    if (!wheel.currentActiveItem) continue;
    engine::SceneObject& current = *wheel.currentActiveItem;
    RouletteV3Item& item = *current.GetComponent<RouletteV3Item>();
    // Compares object identity with the items still to be found; an item whose entry has been
    // removed counts as a wrong answer here.
    bool stillToFind = false;
    for (const auto& wanted : wheel.correctItems) stillToFind = stillToFind || wanted.Get() == &current;
    if (!stillToFind) {
      engine::AudioSource& correct = StageSound(kCorrectSource);
      if (correct.IsPlaying()) correct.Stop();
      RouletteV3WrongResponse(wheel);
    } else if (!item.alreadyCorrect) {
      engine::AudioSource& wrong = StageSound(kWrongSource);
      // The opposite verdict is cut off first, so that the two sounds do not overlap when several
      // wheels are judged in one press.
      if (wrong.IsPlaying()) wrong.Stop();
      stage.PlayCorrectSound();
      // Has to come before `CheckRouletteCompletion`, which may drop the `animAtt` that this call
      // fills and uses for the particles.
      item.EnableCorrect();
      --totalCorrectItems;
      wheel.CheckRouletteCompletion(item);
      if (totalCorrectItems == 0) {
        m_stageWon = true;
        AddProgressionBarValue();
        CallLater("NextStage", stage.PlayWinnerAudio());
        return;
      }
    } else if (!wheel.correctItems.empty()) {
      RouletteV3WrongResponse(wheel);
    }
  }
}

void RouletteV3GameManager::RouletteV3WrongResponse(RouletteV3Logic& rl) {
  RouletteV3Item& item = *rl.currentActiveItem->GetComponent<RouletteV3Item>();
  // Choosing a found item again brings the wrong sound but is not counted as a mistake.
  if (!item.alreadyCorrect) AddFalseCount();
  ActiveStage()->GetComponent<framework::StageAttribute>()->PlayWrongSound();
  item.WrongResponseAnimation();
}

// The move comes first: `ActiveStage` is then the new stage, or null when none is left, which ends
// the game.
void RouletteV3GameManager::NextStage() {
  MoveToNextStage();
  if (!ActiveStage()) {
    GameOver();
    return;
  }
  InitializeRoulleteV3Stage();
}

}  // namespace roulette
