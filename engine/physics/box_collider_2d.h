#pragma once

#include <memory>

#include "engine/physics/collider_2d.h"

namespace engine {

/// An axis-aligned box in the object's own frame.
class BoxCollider2D final : public Collider2D {
 public:
  /// Object units; both must be positive.
  Vec2 Size() const { return m_size; }
  void SetSize(Vec2 size) {
    m_size = size;
    ShapeWritten();
  }

  static FieldList<BoxCollider2D> ContentFields();

 protected:
  std::string ShapeError() const override;
  void BuildShape(Vec2 scale, std::vector<ShapePiece>& pieces) const override;
  void AppendShapeKey(ShapeKey& key) const override;

 private:
  Vec2 m_size{1, 1};
};

}  // namespace engine
