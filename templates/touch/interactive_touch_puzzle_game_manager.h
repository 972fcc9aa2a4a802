#pragma once

#include <cstdint>
#include <memory>

#include "engine/content/field.h"
#include "engine/core/ref.h"
#include "framework/game_manager_component.h"

namespace IntTouchPuzzle {

/// The memory game's state shared by its cards and game manager (class-wide), kept in the world.
struct TouchPuzzleState {
  engine::Ref<engine::SceneObject> OpenedItem;  // the card opened first in this attempt
  int pairCounter = 0;                          // pairs found in the active stage
  bool wait = false;                            // presses blocked while a wrong pair is shown
};

/// The memory game of pairs ("interactive_touch_puzzle"): each stage's child "ItemPair" holds
/// the pairs, each pair its two cards. Two cards of one pair stay open; two of different pairs
/// turn back. A hidden timer, started by the first card press, counts a wrong answer each time
/// it runs out; its period is `multiplyTime` seconds per pair and shrinks by `reductionTime` with
/// every pair found. More wrong pairs than 80 % of the stage's card pairings mark it not understood.
class InteractiveTouchPuzzleGameManager : public framework::GameManager::GameManagerComponent {
 public:
  static constexpr const char* templateType = "interactive_touch_puzzle";
  static constexpr float assestmentPercentage = 0.2f;

  bool isTimerActive = false;
  int reductionTime = 2;  // seconds
  int multiplyTime = 3;   // seconds per pair
  int assestmentMaxWrongAttempt = 0;
  int currentAttempt = 0;
  float timeRemaining = 0;  // seconds
  int startTime = 0;        // seconds

  static engine::FieldList<InteractiveTouchPuzzleGameManager> ContentFields();
  const engine::MethodTable& Methods() const override;

  /// The memory game's class-wide state in this world.
  TouchPuzzleState& Puzzle() const;
  /// When every pair of the stage is found: stops the timer, moves the progression bar and goes
  /// to the next stage after the winner sound, once per stage.
  void CheckWinStage();
  /// The number of pairs of the active stage. Throws when it has no child "ItemPair".
  int PairAmount() const;
  /// One more wrong pair; past the limit the stage is marked not understood.
  void AssestmentCheck();
  void StartTimer();
  void StopTimer();
  /// Restarts the hidden timer, shorter by `reductionTime` after a pair found (`isMatch`).
  void ResetTimer(bool isMatch);
  /// The wrong pairs allowed among `pairs` pairs: the pairings of their cards less 20 %.
  static int WrongPairLimit(std::int64_t pairs);

 protected:
  void OnStart() override;
  /// Replaces the base frame step: the hidden timer.
  void OnFrame() override { CountDown(); }

 private:
  void CountDown();
  void NextStage();
  int CountCombinations() const;
  void CheckStartTime();

  bool m_advancePending = false;  // a won stage waits for its winner sound
};

}  // namespace IntTouchPuzzle
