/*
 * Decides whether a screen point passes the mask by testing the rectangle on its own object;
 * without a rectangle, nothing is masked.
 */
#include "engine/ui/mask.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

FieldList<Mask> Mask::ContentFields() {
  return {{"showMaskGraphic", &Mask::showMaskGraphic, "draw the graphic that makes the mask"}};
}

bool Mask::ShowsScreenPoint(Vec2 screen) const {
  const Ref<RectTransform> rect = Object().GetComponent<RectTransform>();
  if (!rect) return true;
  return rect->ContainsScreenPoint(screen);
}

}  // namespace engine
