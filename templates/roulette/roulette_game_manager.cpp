/*
 * Runs the roulette game's progress from stage to stage. OnStart indexes the stages by the number
 * in their names and leaves the first one showing; wheels then call CheckWinStage after a right
 * answer, and a fully won stage starts a routine that moves on or ends the game. The stage number,
 * the stage map and the changing flag are shared by these steps, and the flag also keeps wheels
 * from reacting meanwhile.
 */
#include "templates/roulette/roulette_game_manager.h"

#include <string>

#include "engine/core/engine_errors.h"
#include "engine/core/json_record.h"
#include "engine/core/log_stream.h"
#include "engine/core/preference_store.h"
#include "engine/core/scene_object.h"
#include "engine/core/text_format.h"
#include "engine/core/world.h"
#include "templates/roulette/roulette_logic.h"
#include "templates/roulette/roulette_stage_attribute.h"

namespace roulette {

void RouletteGameManager::OnCreate() { AdjustCamera(); }

void RouletteGameManager::OnStart() {
  engine::World& world = GetWorld();
  world.Preferences().SetString(State().SCORE_KEY, engine::ToJson(scoreContract));
  GetGameTemplateRecorder().SetTemplateType(templateType);
  stageContainer = world.Find("Stage");
  if (!stageContainer) throw engine::MissingReferenceError("the scene has no object \"Stage\"");
  const auto stages = stageContainer->Children();
  stageCount = static_cast<int>(stages.size());
  for (const auto& stage : stages) {
    // "Stage3" gives 3. The numbers must run from 1 to the number of children without gaps,
    // because the stage change counts upwards and looks each number up here.
    const int number = engine::ParseInt32(engine::RemoveAll(stage->name, "Stage"));
    stageMap[number] = stage;
    if (number != 1) stage->SetActive(false);
  }
  audioSourceBackground = GetComponent<engine::AudioSource>();
  // Remembers the level to return to; 1 stands in when there is no source or clip.
  volume = audioSourceBackground && audioSourceBackground->clip ? audioSourceBackground->volume : 1;
}

void RouletteGameManager::LowerVolume() {
  GetWorld().Log().Info("neng kene hooh");
  // Taken from the remembered level, so repeated calls do not add up: 0.5 becomes 0.4 each time.
  if (audioSourceBackground) audioSourceBackground->volume = volume * 0.8f;
}

void RouletteGameManager::NormalVolume() {
  if (audioSourceBackground) audioSourceBackground->volume = volume;
}

engine::SceneObject& RouletteGameManager::CurrentStage() const {
  const auto found = stageMap.find(stageNumber);
  if (found == stageMap.end()) throw engine::IndexError("no stage " + std::to_string(stageNumber));
  return *found->second;
}

void RouletteGameManager::CheckWinStage() {
  if (m_stageChanging) return;
  engine::SceneObject& stage = CurrentStage();
  const engine::Ref<engine::SceneObject> container = stage.FindChild("RouletteContainer");
  if (!container) throw engine::MissingReferenceError("stage " + stage.name + " has no RouletteContainer");
  const auto wheels = container->Children();
  int counter = 0;
  for (const auto& wheel : wheels) {
    const engine::Ref<RouletteLogic> logic = wheel->GetComponent<RouletteLogic>();
    // A wheel that has not won resets the count, so it reaches the number of wheels only when all
    // have won: won, not won, won counts 1, 0, 1 and fails against 3.
    counter = logic && logic->hasWon ? counter + 1 : 0;
  }
  GetWorld().Log().Info(std::to_string(counter));
  if (counter != static_cast<int>(wheels.size())) return;
  // One change per won stage: a judgement during the winner sound must not start a second one,
  // which would remove the following stage too.
  m_stageChanging = true;
  if (stageNumber < stageCount) {
    // The value returned by the winner sound is the delay, in seconds, before the stage is
    // replaced.
    StartRoutine(MoveToNextStage(stage.GetComponent<RouletteStageAttribute>()->PlayWinnerAudio()));
  } else {
    // The changing flag is not cleared on this path, so the wheels stay inert once the game is
    // ending.
    StartRoutine(EndGame(0));
  }
}

engine::Routine RouletteGameManager::MoveToNextStage(float delay) {
  co_await engine::WaitSeconds(delay);
  const auto found = stageMap.find(stageNumber);
  if (found != stageMap.end() && found->second) {
    // The old stage goes before the number rises; after that CurrentStage refers to the next one.
    GetWorld().Destroy(*found->second);
    ++stageNumber;
    if (stageNumber <= stageCount) {
      engine::SceneObject& next = CurrentStage();
      next.SetActive(true);
      ReplaceInstructionButton(next);
    }
  }
  // Cleared only once the next stage is active, so no judgement can start another change in
  // between.
  m_stageChanging = false;
}

engine::Routine RouletteGameManager::EndGame(float delay) {
  co_await engine::WaitSeconds(delay);
  GetWorld().Log().Info("Quit Game");
  GameOver();
}

}  // namespace roulette
