#pragma once

#include <memory>
#include <vector>

#include "engine/content/field.h"
#include "engine/core/component.h"

namespace DragAndDropPuzzle {

/// On each puzzle stage object: the stage's countdown, and its pieces and spaces for a reset.
class PuzzleTimerStageHandler : public engine::Component {
 public:
  float time = 0;  // seconds

  static engine::FieldList<PuzzleTimerStageHandler> ContentFields();

  /// Every piece back at its start, not done.
  void ResetItemConditions();
  /// Every space free.
  void ResetSpaceConditions();

 protected:
  void OnStart() override;

 private:
  void GetItems();
  void GetSpaces();

  std::vector<engine::Ref<engine::SceneObject>> m_items;
  std::vector<engine::Ref<engine::SceneObject>> m_spaces;
};

}  // namespace DragAndDropPuzzle
