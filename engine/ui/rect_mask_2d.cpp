/*
 * Tests screen points against the rectangle on the mask's own object; without one, every point
 * passes.
 */
#include "engine/ui/rect_mask_2d.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

bool RectMask2D::ShowsScreenPoint(Vec2 screen) const {
  const Ref<RectTransform> rect = Object().GetComponent<RectTransform>();
  if (!rect) return true;
  return rect->ContainsScreenPoint(screen);
}

}  // namespace engine
