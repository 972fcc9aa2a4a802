/*
 * Describes a circle to the physics system as one piece with a centre and a radius, once
 * `ShapeError` has found the radius finite and positive.
 */
#include "engine/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/text_format.h"

namespace engine {

FieldList<CircleCollider2D> CircleCollider2D::ContentFields() {
  return {{"radius", &CircleCollider2D::m_radius, "object units, grows with the larger of the x and y scale"}};
}

std::string CircleCollider2D::ShapeError() const {
  if (std::isfinite(m_radius) && m_radius > 0) return {};
  return "has radius " + FormatGeneral(m_radius) + "; a circle needs a positive radius";
}

void CircleCollider2D::BuildShape(Vec2 scale, std::vector<ShapePiece>& pieces) const {
  ShapePiece circle;
  circle.center = {Offset().x * scale.x, Offset().y * scale.y};
  // The offset scales per axis, but a circle has one radius: 0.5 at scale (-2, 1) becomes 1.
  circle.radius = m_radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
  pieces.push_back(std::move(circle));
}

void CircleCollider2D::AppendShapeKey(ShapeKey& key) const { key.Add(m_radius); }

}  // namespace engine
