#pragma once

#include <memory>

#include "engine/content/field.h"
#include "framework/pop_up.h"
#include "framework/timer.h"
#include "templates/dragdrop/drag_and_drop_game_manager.h"

namespace DragAndDropBucket {

/// The bucket sorting game ("dragdrop_bucket"): stages of items and buckets, won when every
/// bucket is full or every item placed, optionally against a countdown whose time-out locks the
/// stage behind a pop-up until its button resets the stage.
class BucketGameManager : public DragAndDrop::DragAndDropGameManager {
 public:
  static constexpr const char* templateType = "dragdrop_bucket";

  bool UseSpaceCounter = false;
  bool UseTimer = false;

  static engine::FieldList<BucketGameManager> ContentFields();
  const engine::MethodTable& Methods() const override;

  /// The space rule when `CountBySpace` is set, else the item rule when `CountByItem` is set.
  void CheckBucketCompletion();
  void CountSpaceCompletion();
  void CountItemCompletion();
  void SetTimer();
  void SetPopUp();
  void UnlockAllItem();
  /// The current stage is won and waits for its advance.
  bool IsStageWon() const { return m_winStage; }

 protected:
  void OnStart() override;
  /// Replaces the base frame step: runs the countdown and the time-out.
  void OnFrame() override;

 private:
  /// Finds and sets up the timer and the pop-up; false, after one error, when one is missing.
  bool UseTimerValidation();
  void ResetButtonOnClick();
  void BucketNextStage();
  void WinStage();
  /// Under reverse counting the sum of the stage's bucket capacities, else 0.
  int StageCounterStart() const;

  engine::Ref<framework::timer::Timer> m_timerScript;
  engine::Ref<framework::popUp::PopUp> m_popUpScript;
  bool m_winStage = false;
  bool m_isUseTimerAndFalseCounted = false;
};

}  // namespace DragAndDropBucket
