#pragma once

#include <memory>

#include "engine/physics/collider_2d.h"

namespace engine {

/// A circle collider. Its radius grows with the larger of the object's x and y scale.
class CircleCollider2D final : public Collider2D {
 public:
  /// Object units; must be positive.
  float Radius() const { return m_radius; }
  void SetRadius(float radius) {
    m_radius = radius;
    ShapeWritten();
  }

  static FieldList<CircleCollider2D> ContentFields();

 protected:
  std::string ShapeError() const override;
  void BuildShape(Vec2 scale, std::vector<ShapePiece>& pieces) const override;
  void AppendShapeKey(ShapeKey& key) const override;

 private:
  float m_radius = 0.5f;
};

}  // namespace engine
