#pragma once

#include <memory>

#include "engine/content/field.h"
#include "framework/game_manager_component.h"

namespace DragAndDrop {

/// The common base of the drag-and-drop game managers: the optional global counter shown on the
/// first child of "GlobalCounter", the stage-completion mode flags, the stage advance and the
/// item lock. With neither mode flag set no stage is ever won.
class DragAndDropGameManager : public framework::GameManager::GameManagerComponent {
 public:
  int Counter = 0;
  engine::Ref<engine::SceneObject> GlobalCounter;
  bool UseGlobalCounter = false;
  bool IsReverseCounting = false;
  bool CountByItem = false;
  bool CountBySpace = false;

  static engine::FieldList<DragAndDropGameManager> ContentFields();

  /// Adds `value`, or subtracts it under reverse counting; shows the counter.
  void IncreaseGlobalCounter(int value);
  /// Subtracts `value`, or adds it under reverse counting; shows the counter.
  void DecreaseGlobalCounter(int value);
  /// The next stage with the counter at 0; after the last stage, the assessment and the end.
  void NextStage();
  /// Disables the polygon collider of every item of the active stage.
  void LockAllItem();

 protected:
  /// The base set-up, then the global counter found, set to 0 and shown when it is used.
  void InitializeGameManagerDragAndDrop();
  void SetReverseCountingValue(int value);
  void ReloadGlobalCounter(int value);

 private:
  void ShowCounter();
};

}  // namespace DragAndDrop
