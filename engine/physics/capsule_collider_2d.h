#pragma once

#include <memory>

#include "engine/physics/collider_2d.h"

namespace engine {

/// Which way a capsule's straight part runs.
enum class CapsuleDirection { Vertical, Horizontal };
inline EnumNames ContentEnumNames(CapsuleDirection) {
  return {{"Vertical", CapsuleDirection::Vertical}, {"Horizontal", CapsuleDirection::Horizontal}};
}

/// A capsule: a box with round ends, fitting `size`. When the length along `direction` is not
/// more than the width across it, the capsule is a circle of that width.
class CapsuleCollider2D final : public Collider2D {
 public:
  /// Object units; both must be positive.
  Vec2 Size() const { return m_size; }
  void SetSize(Vec2 size) {
    m_size = size;
    ShapeWritten();
  }
  CapsuleDirection Direction() const { return m_direction; }
  void SetDirection(CapsuleDirection direction) {
    m_direction = direction;
    ShapeWritten();
  }

  static FieldList<CapsuleCollider2D> ContentFields();

 protected:
  std::string ShapeError() const override;
  void BuildShape(Vec2 scale, std::vector<ShapePiece>& pieces) const override;
  void AppendShapeKey(ShapeKey& key) const override;

 private:
  Vec2 m_size{0.5f, 1};
  CapsuleDirection m_direction = CapsuleDirection::Vertical;
};

}  // namespace engine
