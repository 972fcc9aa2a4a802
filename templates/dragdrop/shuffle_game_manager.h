#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "framework/game_manager_component.h"

namespace DragAndDropShuffle {

/// The ordering game ("dragdrop_shuffle"): each stage's slots hold one item each, scrambled; the
/// child drags an item onto another slot and the two swap. A stage is won once, when every slot
/// holds its correct item. Each stage allows as many swaps as the triangular number of its item
/// count; every later swap that does not finish the stage is a wrong answer.
class ShuffleGameManager : public framework::GameManager::GameManagerComponent {
 public:
  static constexpr const char* templateType = "dragdrop_shuffle";

  /// The items whose slots the held item touches now.
  std::vector<engine::Ref<engine::SceneObject>> hoveredSpace;
  /// Swaps allowed in this stage before further ones count as wrong answers.
  int currentStageFalseLimit = 1;
  /// Swaps made in this stage; a reset does not clear it.
  int dragDropAttempt = 0;

  const engine::MethodTable& Methods() const override;

  /// Swap allowance from the active stage's item count; the stage's swap count back to 0.
  void InitializeShuffleGameManager();
  /// Goes to the next stage after a win, or ends the game after the last.
  virtual void NextStage();
  /// Slot colliders of the active stage off: slots react to contacts only while an item is held.
  void LockAllSpace();
  void UnlockAllSpace();
  /// Item colliders of the active stage off: nothing can be pressed or touched any more.
  void LockAllItem();
  /// Judges the stage after a swap: won when every slot holds its correct item; otherwise a
  /// wrong answer once the swaps are past the allowance. Nothing while a win waits for its advance.
  void CheckPuzzleCompletion();
  /// Every slot of the active stage back to its initial item; the swap count stays. Nothing while
  /// a win waits for its advance.
  void ResetAllSpaces();
  /// The active stage is won and waits for its advance.
  bool IsStageWon() const { return m_winStage; }

 protected:
  void OnStart() override;
  /// The move to the next stage shared by both game managers: ends the game after the last stage
  /// and returns false; true when a stage is active and wants setting up.
  bool AdvanceStage();

 private:
  int CountFalseAnswerLimit() const;
  /// 1 + 2 + ... + n.
  static int FindTriangular(int n);
  void SetSpaceColliders(bool enabled);

  bool m_winStage = false;
};

}  // namespace DragAndDropShuffle
