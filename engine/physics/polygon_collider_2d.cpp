/*
 * Holds one outline and splits it into convex pieces when a shape is built. ShapeError and
 * BuildShape run the same decomposition, so an outline that yields no pieces there has its reason
 * reported by the other.
 */
#include "engine/physics/polygon_collider_2d.h"

#include "engine/core/scene_object.h"
#include "engine/physics/outline_source.h"
#include "engine/physics/polygon_geometry.h"

namespace engine {

FieldList<PolygonCollider2D> PolygonCollider2D::ContentFields() {
  return {{"points", &PolygonCollider2D::m_points,
           "one outline in object units, relative to offset; empty: the picture's outline"}};
}

bool PolygonCollider2D::ShapeFromOutline() {
  SceneObject& object = Object();
  for (int i = 0; i < object.ComponentCount(); ++i) {
    const auto* source = dynamic_cast<const OutlineSource*>(&object.ComponentAt(i));
    if (!source) continue;
    std::vector<Vec2> outline = source->PhysicsOutline();
    // A source with nothing to trace is passed over, so the first component with a non-empty
    // outline wins.
    if (outline.empty()) continue;
    SetPoints(std::move(outline));
    return true;
  }
  return false;
}

void PolygonCollider2D::OnCreate() {
  if (m_points.empty()) ShapeFromOutline();
}

std::string PolygonCollider2D::ShapeError() const {
  if (m_points.empty()) return "has no points and nothing on its object to take an outline from";
  std::vector<std::vector<Vec2>> pieces;
  std::string error;
  if (polygon::DecomposeConvex(m_points, kMaxPieceVertices, pieces, error)) return {};
  return error;
}

void PolygonCollider2D::BuildShape(Vec2 scale, std::vector<ShapePiece>& pieces) const {
  std::vector<std::vector<Vec2>> convex;
  std::string error;
  if (!polygon::DecomposeConvex(m_points, kMaxPieceVertices, convex, error)) return;
  const Vec2 offset = Offset();
  for (auto& outline : convex) {
    ShapePiece piece;
    // The offset is added before scaling and so grows with the object: point x 1, offset 2 and
    // scale 3 give 9.
    for (Vec2 p : outline) piece.points.push_back({(p.x + offset.x) * scale.x, (p.y + offset.y) * scale.y});
    pieces.push_back(std::move(piece));
  }
}

void PolygonCollider2D::AppendShapeKey(ShapeKey& key) const {
  // The count goes first, so outlines of different lengths already differ in this value.
  key.Add(static_cast<float>(m_points.size()));
  key.Add(m_points.data(), m_points.size());
}

}  // namespace engine
