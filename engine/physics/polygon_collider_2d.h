#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

/// A polygon collider: one closed outline, concave or convex, either way round, any number of
/// points. A polygon created without points takes the outline of its object's picture (an
/// `OutlineSource` on the object), the way a collider added to a sprite at run time fits it.
class PolygonCollider2D final : public Collider2D {
 public:
  /// Object units, relative to the offset.
  const std::vector<Vec2>& Points() const { return m_points; }
  void SetPoints(std::vector<Vec2> points) {
    m_points = std::move(points);
    ShapeWritten();
  }

  /// Replaces the points with the outline of the object's picture; false (points unchanged) when
  /// the object has nothing to trace.
  bool ShapeFromOutline();

  static FieldList<PolygonCollider2D> ContentFields();

 protected:
  void OnCreate() override;
  std::string ShapeError() const override;
  void BuildShape(Vec2 scale, std::vector<ShapePiece>& pieces) const override;
  void AppendShapeKey(ShapeKey& key) const override;

 private:
  std::vector<Vec2> m_points;
};

}  // namespace engine
