#pragma once

#include <memory>

#include "engine/physics/collider_2d.h"

namespace engine {

/// An axis-aligned box in the object's own frame.
class BoxCollider2D final : public Collider2D {
 public:
  Vec2 size{1, 1};  // object units; both must be positive

  static FieldList<BoxCollider2D> ContentFields();

 protected:
  std::string ShapeError() const override;
  void BuildShape(Vec2 scale, std::vector<ShapePiece>& pieces) const override;
  void AppendShapeKey(ShapeKey& key) const override;
};

}  // namespace engine
