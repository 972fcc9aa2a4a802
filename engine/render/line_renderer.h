#pragma once

#include <memory>
#include <vector>

#include "engine/content/color.h"
#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/math_types.h"

namespace engine {

/// A line through `positions` (world points, or points in the object's space without
/// `useWorldSpace`), `startWidth` wide at the first point and `endWidth` at the last.
class LineRenderer final : public Component {
 public:
  std::vector<Vec3> positions;
  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor;
  Color endColor;
  int sortingOrder = 0;

  int PositionCount() const { return static_cast<int>(positions.size()); }
  /// Grows with points at the origin or drops points from the end; a negative count is 0.
  void SetPositionCount(int count);
  /// Sets one point; an index outside the line logs an error and changes nothing.
  void SetPosition(int index, Vec3 position);
  /// The point at `index`; the origin (and an error logged) outside the line.
  Vec3 GetPosition(int index) const;

  static FieldList<LineRenderer> ContentFields();

 private:
  bool InRange(int index) const;
};

}  // namespace engine
