/*
 * Lists a line's content fields and gives checked access to its points, where a bad index is
 * logged as an error and changes nothing.
 */
#include "engine/render/line_renderer.h"

#include <string>

#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

FieldList<LineRenderer> LineRenderer::ContentFields() {
  return {{"positions", &LineRenderer::positions},
          {"useWorldSpace", &LineRenderer::useWorldSpace, "false: points in the object's space"},
          {"startWidth", &LineRenderer::startWidth, "world units"},
          {"endWidth", &LineRenderer::endWidth, "world units"},
          {"startColor", &LineRenderer::startColor},
          {"endColor", &LineRenderer::endColor},
          {"sortingOrder", &LineRenderer::sortingOrder}};
}

// A negative count is treated as zero and empties the line; otherwise the leading points are kept.
void LineRenderer::SetPositionCount(int count) { positions.resize(count > 0 ? static_cast<std::size_t>(count) : 0); }

bool LineRenderer::InRange(int index) const {
  if (index >= 0 && index < PositionCount()) return true;
  GetWorld().Log().Error("render: '" + Object().Path() + "': line point " + std::to_string(index) +
                         " is outside the line of " + std::to_string(PositionCount()) + " points");
  return false;
}

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (InRange(index)) positions[static_cast<std::size_t>(index)] = position;
}

// A bad index yields a default point, which a caller cannot tell from a stored one except by
// calling PositionCount first.
Vec3 LineRenderer::GetPosition(int index) const {
  return InRange(index) ? positions[static_cast<std::size_t>(index)] : Vec3{};
}

}  // namespace engine
