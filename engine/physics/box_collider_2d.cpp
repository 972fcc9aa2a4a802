#include "engine/physics/box_collider_2d.h"

#include <cmath>

#include "engine/core/text_format.h"

namespace engine {

FieldList<BoxCollider2D> BoxCollider2D::ContentFields() { return {{"size", &BoxCollider2D::size, "object units"}}; }

std::string BoxCollider2D::ShapeError() const {
  if (std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0 && size.y > 0) return {};
  return "has size (" + FormatGeneral(size.x) + ", " + FormatGeneral(size.y) +
         "); a box needs a positive width and height";
}

void BoxCollider2D::BuildShape(Vec2 scale, std::vector<ShapePiece>& pieces) const {
  const float hx = size.x * 0.5f, hy = size.y * 0.5f;
  ShapePiece box;
  for (Vec2 corner : {Vec2{-hx, -hy}, Vec2{hx, -hy}, Vec2{hx, hy}, Vec2{-hx, hy}}) {
    box.points.push_back({(offset.x + corner.x) * scale.x, (offset.y + corner.y) * scale.y});
  }
  pieces.push_back(std::move(box));
}

void BoxCollider2D::AppendShapeKey(ShapeKey& key) const {
  key.Add(size);
}

}  // namespace engine
