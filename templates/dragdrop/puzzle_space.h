#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/field.h"
#include "templates/dragdrop/drag_and_drop_space.h"

namespace DragAndDropPuzzle {

/// A space that takes one puzzle piece of a type it accepts (any type when `AlowedItem` is
/// empty; types are compared as exact strings).
class PuzzleSpace : public DragAndDrop::DragAndDropSpace {
 public:
  std::vector<std::string> AlowedItem;

  static engine::FieldList<PuzzleSpace> ContentFields();

  /// Whether a piece of `itemType` may be placed here.
  bool Accepts(const std::string& itemType) const;
  /// Marks the space filled and plays its sound; the sound's length in seconds.
  float CheckSpaceCompletion();
  /// Marks the space free.
  void ReloadSpaceState();

 protected:
  void OnStart() override;
};

}  // namespace DragAndDropPuzzle
