/*
 * Answers whether a screen point lands on a graphic: `IsHitAt` checks the switches that can refuse
 * a hit, then leaves the geometry to `Covers`, which needs the canvas from `GetCanvas` to turn the
 * point into a world point.
 */
#include "engine/ui/graphic.h"

#include "engine/core/scene_object.h"
#include "engine/render/clip_source.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

FieldList<Graphic> Graphic::ContentFields() {
  return {{"color", &Graphic::color}, {"raycastTarget", &Graphic::raycastTarget, "catches pointer hits"}};
}

Canvas* Graphic::GetCanvas() const {
  for (const SceneObject* at = &Object(); at; at = at->Parent().Get()) {
    // The usual case, one canvas or none, without making a list.
    const Ref<Canvas> first = at->GetComponent<Canvas>();
    if (!first) continue;
    // A disabled first canvas does not end the search, as another one on the same object may be
    // enabled.
    if (first->IsEnabled()) return first.Get();
    for (const Ref<Canvas>& canvas : at->GetComponents<Canvas>()) {
      if (canvas->IsEnabled()) return canvas.Get();
    }
  }
  return nullptr;
}

bool Graphic::IsHitAt(Vec2 screen, Vec3* world) const {
  return IsLive() && raycastTarget && CanvasGroup::AllowsHits(Object()) && Covers(screen, world);
}

bool Graphic::Covers(Vec2 screen, Vec3* world) const {
  if (!IsLive()) return false;
  const Ref<RectTransform> rect = Object().GetComponent<RectTransform>();
  const Canvas* canvas = GetCanvas();
  if (!rect || !canvas) return false;
  const std::optional<Vec3> point = canvas->ScreenToWorld(screen);
  if (!point) return false;
  // The rectangle is in the object's own space, so the world point is brought there before the
  // test.
  const Vec3 local = Object().transform.InverseTransformPoint(*point);
  if (!rect->Rect().Contains({local.x, local.y}) || !IsShownAt(Object(), screen)) return false;
  // Written on success only; after a miss the caller's value is unchanged.
  if (world) *world = *point;
  return true;
}

}  // namespace engine
