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
  Vec2 size{0.5f, 1};  // object units; both must be positive
  CapsuleDirection direction = CapsuleDirection::Vertical;

  static FieldList<CapsuleCollider2D> ContentFields();

 protected:
  std::string ShapeError() const override;
  void BuildShape(Vec2 scale, std::vector<ShapePiece>& pieces) const override;
  void AppendShapeKey(ShapeKey& key) const override;
};

}  // namespace engine
