/*
 * Describes a box to the physics system as one four-point piece made from its size, the base
 * offset and the object's scale. The size is not checked again while building, so `ShapeError`
 * must have come back empty.
 */
#include "engine/physics/box_collider_2d.h"

#include <cmath>

#include "engine/core/text_format.h"

namespace engine {

FieldList<BoxCollider2D> BoxCollider2D::ContentFields() { return {{"size", &BoxCollider2D::m_size, "object units"}}; }

std::string BoxCollider2D::ShapeError() const {
  if (std::isfinite(m_size.x) && std::isfinite(m_size.y) && m_size.x > 0 && m_size.y > 0) return {};
  return "has size (" + FormatGeneral(m_size.x) + ", " + FormatGeneral(m_size.y) +
         "); a box needs a positive width and height";
}

void BoxCollider2D::BuildShape(Vec2 scale, std::vector<ShapePiece>& pieces) const {
  const float hx = m_size.x * 0.5f, hy = m_size.y * 0.5f;
  const Vec2 offset = Offset();
  ShapePiece box;
  // Size (2, 1), offset (1, 0) and scale (2, 2) give corners from (0, -1) to (4, 1).
  for (Vec2 corner : {Vec2{-hx, -hy}, Vec2{hx, -hy}, Vec2{hx, hy}, Vec2{-hx, hy}}) {
    box.points.push_back({(offset.x + corner.x) * scale.x, (offset.y + corner.y) * scale.y});
  }
  pieces.push_back(std::move(box));
}

void BoxCollider2D::AppendShapeKey(ShapeKey& key) const {
  key.Add(m_size);
}

}  // namespace engine
