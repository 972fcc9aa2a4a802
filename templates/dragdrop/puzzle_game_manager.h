#pragma once

#include <memory>
#include <string_view>

#include "engine/content/field.h"
#include "framework/pop_up.h"
#include "framework/timer.h"
#include "templates/dragdrop/drag_and_drop_game_manager.h"

namespace DragAndDropPuzzle {

/// The matching puzzle ("dragdrop_puzzle_v2"): each stage's items are snapped onto spaces that
/// accept their type. A stage is won once, when every space is filled (`CountBySpace`) or every
/// item placed (`CountByItem`); optionally against a countdown whose time-out locks the stage
/// behind a pop-up until its button resets the stage.
class PuzzleGameManager : public DragAndDrop::DragAndDropGameManager {
 public:
  static constexpr const char* templateType = "dragdrop_puzzle_v2";

  bool UseTimer = false;

  static engine::FieldList<PuzzleGameManager> ContentFields();
  const engine::MethodTable& Methods() const override;

  /// The space rule when `CountBySpace` is set, else the item rule when `CountByItem` is set;
  /// nothing once the stage is won and waits for its advance.
  void CheckPuzzleCompletion();
  /// Connects the reset to the pop-up's button and hides the pop-up.
  void SetPopUp();
  /// The current stage is won and waits for its advance.
  bool IsStageWon() const { return m_winStage; }

 protected:
  void OnStart() override;
  /// Replaces the base frame step: runs the countdown and the time-out.
  void OnFrame() override;

 private:
  bool CountSpaceCompletion();
  bool CountItemCompletion();
  /// The sum of the item values of the container's children.
  int CountTotalItemValue(const engine::SceneObject& items) const;
  /// The counter's start for the active stage: its total under reverse counting, else 0.
  int StageCounterStart() const;
  void ReloadGlobalCounter();
  /// Finds and sets up the timer and the pop-up; false, after one error, when one is missing.
  bool UseTimerValidation();
  void SetTimer();
  void ResetButtonOnClick();
  void UnlockAllItem();
  void PuzzleNextStage();
  void WinStage(engine::SceneObject& stage);

  engine::Ref<framework::timer::Timer> m_timerScript;
  engine::Ref<framework::popUp::PopUp> m_popUpScript;
  bool m_winStage = false;
  bool m_isUseTimerAndFalseCounted = false;
};

}  // namespace DragAndDropPuzzle
