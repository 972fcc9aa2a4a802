#pragma once

#include "engine/content/field.h"
#include "engine/core/component.h"

namespace DragDropPuzzle {

/// A space of the placing game: how many of its items it still needs and when its turn comes.
/// Its children are "WinMarker" (touching it is the drop), "FrontImage" and "BackImage" (each a
/// sprite whose first child shows the completed look).
class DragDropPuzzleSpaceAttribute : public engine::Component {
 public:
  int maxItem = 0;  // items still needed to fill the space
  int order = 1;    // its turn: 1 open from the start, 2 after one space is filled, ...

  static engine::FieldList<DragDropPuzzleSpaceAttribute> ContentFields();

  void DecreaseMaxItem() { --maxItem; }
  void IncreaseMaxItem() { ++maxItem; }
  int GetMaxItem() const { return maxItem; }
  /// Turns still to wait: the space is open when it is 1.
  int GetOrder() const { return m_orderNumber; }
  void DecreaseStepOrder() { --m_orderNumber; }

 protected:
  void OnStart() override;

 private:
  int m_orderNumber = 1;
};

}  // namespace DragDropPuzzle
