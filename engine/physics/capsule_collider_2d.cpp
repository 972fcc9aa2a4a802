/*
 * Describes a capsule to the physics system as a rectangle with a circle at each end, or as a
 * single circle when there is no straight part. The pieces overlap and together fill the scaled
 * size.
 */
#include "engine/physics/capsule_collider_2d.h"

#include <cmath>

#include "engine/core/text_format.h"

namespace engine {

FieldList<CapsuleCollider2D> CapsuleCollider2D::ContentFields() {
  return {{"size", &CapsuleCollider2D::m_size, "object units"},
          {"direction", &CapsuleCollider2D::m_direction, "which way the straight part runs"}};
}

std::string CapsuleCollider2D::ShapeError() const {
  if (std::isfinite(m_size.x) && std::isfinite(m_size.y) && m_size.x > 0 && m_size.y > 0) return {};
  return "has size (" + FormatGeneral(m_size.x) + ", " + FormatGeneral(m_size.y) +
         "); a capsule needs a positive width and height";
}

void CapsuleCollider2D::BuildShape(Vec2 scale, std::vector<ShapePiece>& pieces) const {
  const Vec2 center{Offset().x * scale.x, Offset().y * scale.y};
  // A mirrored object has a negative scale; lengths must stay positive, while the centre above
  // keeps the sign.
  const float sx = std::fabs(m_size.x * scale.x), sy = std::fabs(m_size.y * scale.y);
  const bool vertical = m_direction == CapsuleDirection::Vertical;
  const float width = vertical ? sx : sy;   // across the straight part
  const float length = vertical ? sy : sx;  // along it
  const float radius = width * 0.5f;
  // Size (0.5, 1), vertical, at scale 1 gives radius 0.25 and half straight 0.25. At scale (3, 1)
  // the width 1.5 exceeds the length 1, so the result is -0.25 and a circle of radius 0.75 is
  // built.
  const float halfStraight = (length - width) * 0.5f;
  if (halfStraight <= 0) {
    ShapePiece circle;
    circle.center = center;
    circle.radius = radius;
    pieces.push_back(std::move(circle));
    return;
  }
  const Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
  const Vec2 across = vertical ? Vec2{1, 0} : Vec2{0, 1};
  ShapePiece middle;
  middle.points = {center - axis * halfStraight - across * radius, center - axis * halfStraight + across * radius,
                   center + axis * halfStraight + across * radius, center + axis * halfStraight - across * radius};
  pieces.push_back(std::move(middle));
  // The end circles are centred on the rectangle's short edges.
  for (float side : {-1.0f, 1.0f}) {
    ShapePiece end;
    end.center = center + axis * (halfStraight * side);
    end.radius = radius;
    pieces.push_back(std::move(end));
  }
}

void CapsuleCollider2D::AppendShapeKey(ShapeKey& key) const {
  key.Add(m_size);
  // Turning the capsule changes its shape without changing `m_size`, so the direction needs its
  // own entry.
  key.Add(m_direction == CapsuleDirection::Vertical ? 0.0f : 1.0f);
}

}  // namespace engine
