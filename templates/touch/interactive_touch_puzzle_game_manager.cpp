/*
 * Runs the stages of the memory game, with a hidden timer and a limit on wrong attempts, both
 * derived from the number of pairs. The count of found pairs lives in a world state object that is
 * shared with other code, and a stage is won when it reaches the pair amount. Winning stops the
 * timer and schedules the move; the move then recomputes limit, attempts and timer for the new
 * stage. When no stage is left, the assessment is written out and the game ends.
 */
#include "templates/touch/interactive_touch_puzzle_game_manager.h"

#include <limits>
#include <string>

#include "engine/core/access_modes.h"
#include "engine/core/engine_errors.h"
#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "framework/stage_attribute.h"

namespace IntTouchPuzzle {

engine::FieldList<InteractiveTouchPuzzleGameManager> InteractiveTouchPuzzleGameManager::ContentFields() {
  using M = InteractiveTouchPuzzleGameManager;
  return {{"isTimerActive", &M::isTimerActive, "the hidden timer runs from the start (the first card press starts it anyway)"},
          {"reductionTime", &M::reductionTime, "seconds taken off the timer's period for every pair found"},
          {"multiplyTime", &M::multiplyTime, "seconds of the timer's period per pair at the start of a stage"}};
}

const engine::MethodTable& InteractiveTouchPuzzleGameManager::Methods() const {
  // The delayed call after a win looks up "NextStage" by this string, so the two must stay the
  // same.
  static const engine::MethodTable table(GameManagerComponent::Methods(),
                                         {{"NextStage", engine::MethodTable::Bind(&InteractiveTouchPuzzleGameManager::NextStage)}});
  return table;
}

TouchPuzzleState& InteractiveTouchPuzzleGameManager::Puzzle() const { return GetWorld().State<TouchPuzzleState>(); }

void InteractiveTouchPuzzleGameManager::OnStart() {
  GetGameTemplateRecorder().SetTemplateType(templateType);
  InitializeGameManager();
  assestmentMaxWrongAttempt = CountCombinations();
  TouchPuzzleState& puzzle = Puzzle();
  // The puzzle state belongs to the world and not to this component, so it is cleared here before
  // play begins.
  puzzle.OpenedItem.Reset();
  puzzle.pairCounter = 0;
  puzzle.wait = false;
  SetProgressionBarGameObject(GetWorld().Find("ProgressionBarCanvas"));
  CheckStartTime();
}

int InteractiveTouchPuzzleGameManager::PairAmount() const {
  const engine::Ref<engine::SceneObject> pairs = ActiveStage()->FindChild("ItemPair");
  if (!pairs) throw engine::MissingReferenceError("the stage '" + ActiveStage()->name + "' has no child \"ItemPair\"");
  return pairs->ChildCount();
}

// For 3 pairs there are 3 * 5 = 15 pairings. A percentage of 0.5 leaves 7.5, which the cast cuts
// to a limit of 7.
int InteractiveTouchPuzzleGameManager::WrongPairLimit(std::int64_t pairs) {
  // The pairings of 2P cards in closed form, P(2P - 1): the factorials overflow from 7 pairs.
  const std::int64_t pairings = pairs * (2 * pairs - 1);
  const float limit = static_cast<float>(pairings) - static_cast<float>(pairings) * assestmentPercentage;
  // As a float the largest int rounds up to 2^31, so >= also catches that value; converting it to
  // int would be undefined.
  if (limit >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(limit);
}

int InteractiveTouchPuzzleGameManager::CountCombinations() const { return WrongPairLimit(PairAmount()); }

void InteractiveTouchPuzzleGameManager::CheckStartTime() {
  startTime = PairAmount() * multiplyTime;
  GetWorld().Log().Info("start time: " + std::to_string(startTime));
  timeRemaining = static_cast<float>(startTime);
}

void InteractiveTouchPuzzleGameManager::AssestmentCheck() {
  ++currentAttempt;
  // The attempt is counted before the comparison, so with a limit of 7 the eighth call is the
  // first to fail the stage.
  if (currentAttempt > assestmentMaxWrongAttempt) SetStageAssestmentToFalse();
}

void InteractiveTouchPuzzleGameManager::StartTimer() {
  GetWorld().Log().Info("Start timer");
  isTimerActive = true;
}

void InteractiveTouchPuzzleGameManager::StopTimer() {
  GetWorld().Log().Info("Stop timer");
  // With the flag off, CountDown returns before it looks at the zero below, so stopping does not
  // count as a timeout.
  isTimerActive = false;
  timeRemaining = 0;
}

void InteractiveTouchPuzzleGameManager::ResetTimer(bool isMatch) {
  // The shorter period lasts for the rest of the stage. With a start of 30 and a reduction of 2, a
  // match gives 28, and a later timeout starts again from 28.
  if (isMatch) startTime -= reductionTime;
  timeRemaining = static_cast<float>(startTime);
  GetWorld().Log().Info("Reset timer, time remaining: " + std::to_string(startTime));
}

void InteractiveTouchPuzzleGameManager::CountDown() {
  // In untimed mode the time stands still, so no timeout adds a wrong answer.
  if (!isTimerActive || engine::AccessModes::Of(GetWorld()).untimed) return;
  if (timeRemaining > 0) {
    timeRemaining -= static_cast<float>(GetWorld().GetTime().deltaTime);
    return;
  }
  // Reached on the call after the time ran out, since the call that uses up the rest still returns
  // above. Each expired period counts one wrong answer and starts a new one.
  AddFalseCount();
  ResetTimer(false);
}

void InteractiveTouchPuzzleGameManager::CheckWinStage() {
  // The correct sounds of the last pairs may all come after the stage is complete; only the
  // first may advance it, or the next stage would be skipped.
  if (m_advancePending || Puzzle().pairCounter != PairAmount()) return;
  // Stays set until NextStage runs, which covers the whole winner sound.
  m_advancePending = true;
  StopTimer();
  AddProgressionBarValue();
  CallLater("NextStage", ActiveStage()->GetComponent<framework::StageAttribute>()->PlayWinnerAudio());
}

void InteractiveTouchPuzzleGameManager::NextStage() {
  m_advancePending = false;
  MoveToNextStage();
  engine::World& world = GetWorld();
  if (!ActiveStage()) {
    // The result is written before GameOver, and the progress bar is destroyed only if there is
    // one.
    gameAssestment().AssestmentResultToJson(world, gameAssestment().assestmentResult);
    if (const auto& bar = State().ProgressionBar) world.Destroy(*bar);
    GameOver();
    return;
  }
  // The limit and the start time both count the pairs of the active stage, so they must follow the
  // move and the test for a remaining stage.
  assestmentMaxWrongAttempt = CountCombinations();
  currentAttempt = 0;
  Puzzle().pairCounter = 0;
  CheckStartTime();
}

}  // namespace IntTouchPuzzle
