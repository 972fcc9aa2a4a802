/*
 * Places a root canvas over its screen area or camera view, lays out the elements below it, and
 * converts points between screen and world. Camera, scale factor and sort key are read from the
 * root canvas, so nested canvases follow its settings. Nothing found on the way is kept: each
 * query walks up to the root again. `Layout` places the root before its children, because they are
 * laid out against its rectangle.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_drawing.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

FieldList<Canvas> Canvas::ContentFields() {
  return {{"renderMode", &Canvas::renderMode},
          {"worldCamera", &Canvas::worldCamera, "the camera the canvas is seen through"},
          {"planeDistance", &Canvas::planeDistance, "world units in front of the camera"},
          {"sortingOrder", &Canvas::sortingOrder, "higher canvases are hit and drawn on top"},
          {"scaleFactor", &Canvas::scaleFactor, "used when no canvas scaler sets it"}};
}

void Canvas::OnEnable() {
  UiSystem::Of(GetWorld());
  Layout();
}

// Climbs the whole parent chain instead of stopping at the first canvas, so the highest enabled
// one wins. Disabled canvases above are passed over, but this canvas is returned even when
// disabled if none is found.
const Canvas& Canvas::RootCanvas() const {
  const Canvas* root = this;
  for (Ref<SceneObject> up = Object().Parent(); up; up = up->Parent()) {
    if (const Ref<Canvas> canvas = up->GetComponent<Canvas>()) {
      if (canvas->IsEnabled()) root = canvas.Get();
    }
  }
  return *root;
}

Camera* Canvas::EventCamera() const {
  const Canvas& root = RootCanvas();
  // A destroyed or inactive camera counts as none, which makes a camera canvas act as an overlay.
  Camera* camera = root.worldCamera && root.worldCamera->IsLive() ? root.worldCamera.Get() : nullptr;
  switch (root.renderMode) {
    case CanvasRenderMode::ScreenSpaceOverlay:
      return nullptr;
    case CanvasRenderMode::ScreenSpaceCamera:
      return camera;
    case CanvasRenderMode::WorldSpace:
      // Can still be null when the world has no main camera.
      return camera ? camera : Camera::Main(GetWorld()).Get();
  }
  return nullptr;
}

PixelRect Canvas::PixelArea() const {
  if (const Camera* camera = EventCamera()) return camera->PixelViewport();
  const ScreenSize screen = GetWorld().Screen();
  return {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

float Canvas::ScaleFactor() const {
  const Canvas& root = RootCanvas();
  float factor = root.scaleFactor;
  if (root.renderMode != CanvasRenderMode::WorldSpace) {
    if (const Ref<CanvasScaler> scaler = root.Object().GetComponent<CanvasScaler>(); scaler && scaler->IsEnabled()) {
      // `PixelArea` must not depend on `ScaleFactor`, or the two would call each other without
      // end.
      const PixelRect area = root.PixelArea();
      factor = scaler->ScaleFor({area.width, area.height});
    }
  }
  // Content divides by it: a factor of 0 (or a broken one) counts as 1.
  return std::isfinite(factor) && factor > 0 ? factor : 1;
}

std::optional<Vec3> Canvas::ScreenToWorld(Vec2 screen) const {
  const Canvas& root = RootCanvas();
  const Camera* camera = EventCamera();
  // Without a camera, world units are screen pixels, so only the depth has to be filled in.
  if (!camera) return Vec3{screen.x, screen.y, root.Object().transform.Position().z};
  // An orthographic view: the pointer is a ray along the camera's forward axis.
  const Vec3 origin = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  const Vec3 direction = camera->Object().transform.Forward();
  const Transform& plane = Object().transform;
  const Vec3 normal = plane.Forward();
  const float facing = direction.x * normal.x + direction.y * normal.y + direction.z * normal.z;
  // The view runs almost along the plane; dividing by `facing` would give a huge or infinite
  // distance.
  if (std::fabs(facing) < 1e-6f) return std::nullopt;
  const Vec3 toPlane = plane.Position() - origin;
  // With both forward axes along +z, an origin at z = -10 and a plane at z = 0, `facing` is 1 and
  // `t` is 10. A negative `t`, for a plane behind the origin, still gives a point.
  const float t = (toPlane.x * normal.x + toPlane.y * normal.y + toPlane.z * normal.z) / facing;
  return origin + direction * t;
}

Vec2 Canvas::WorldToScreen(Vec3 world) const {
  if (const Camera* camera = EventCamera()) {
    const Vec3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }
  return {world.x, world.y};
}

std::int64_t Canvas::SortKey() const {
  const Canvas& root = RootCanvas();
  const bool overlay = root.renderMode == CanvasRenderMode::ScreenSpaceOverlay || !root.EventCamera();
  // The band of 2^40 is larger than the span of a 32-bit `sortingOrder`, so no order lifts another
  // canvas over an overlay. A world-space canvas stays out of the band even when it has no camera.
  const std::int64_t band = overlay && root.renderMode != CanvasRenderMode::WorldSpace ? (std::int64_t{1} << 40) : 0;
  return band + root.sortingOrder;
}

void Canvas::Layout() {
  PlaceRoot();
  LayoutChildren(nullptr);
}

void Canvas::PlaceRoot() {
  // Nested and world-space canvases keep the transform they have.
  if (IsRootCanvas() && renderMode != CanvasRenderMode::WorldSpace) {
    const Ref<RectTransform> rect = Object().GetComponent<RectTransform>();
    const PixelRect area = PixelArea();
    const float scale = ScaleFactor();
    Transform& transform = Object().transform;
    float unit = scale;  // world units per canvas unit
    if (const Camera* camera = EventCamera()) {
      const Vec3 centre =
          camera->ScreenToWorldPoint({area.x + area.width / 2, area.y + area.height / 2, planeDistance});
      transform.SetPosition(centre);
      transform.SetRotation(camera->Object().transform.Rotation());
      // An orthographic size of 5 shows 10 world units of height; over 1000 pixels at scale 2 that
      // makes 0.02 world units per canvas unit.
      if (area.height > 0) unit = 2 * camera->orthographicSize / area.height * scale;
    } else {
      transform.SetPosition({area.x + area.width / 2, area.y + area.height / 2, 0});
      transform.SetRotation(Quat{});
    }
    Vec3 parentScale{1, 1, 1};
    if (const Ref<SceneObject> parent = Object().Parent()) parentScale = parent->transform.LossyScale();
    // The parent's scale is divided out so that the canvas ends up at `unit` in the world. A
    // parent scale of 0 can't be undone, so the value is left as it is.
    const auto divide = [](float value, float by) { return by != 0 ? value / by : value; };
    transform.SetLocalScale({divide(unit, parentScale.x), divide(unit, parentScale.y), divide(unit, parentScale.z)});
    if (rect) {
      rect->SetAnchorMin({0.5f, 0.5f});
      rect->SetAnchorMax({0.5f, 0.5f});
      rect->SetPivot({0.5f, 0.5f});
      // An area of 1920 by 1080 at scale 2 gives 960 by 540 canvas units. `ScaleFactor` is always
      // positive, so the division holds.
      rect->SetSizeDelta({area.width / scale, area.height / scale});
    }
  }
}

void Canvas::LayoutChildren(std::vector<RectTransform*>* laidOut) {
  if (!Object().GetComponent<RectTransform>()) return;
  // The canvas itself is placed by `PlaceRoot`; its children follow their anchors.
  for (int i = 0; i < Object().ChildCount(); ++i) {
    if (const Ref<RectTransform> child = Object().ChildAt(i).GetComponent<RectTransform>()) {
      child->LayoutTree(laidOut);
    }
  }
}

DrawTreeSource::Placement Canvas::TreePlacement() const {
  // A nested canvas is hidden as a tree of its own because its elements are drawn in the root's
  // walk.
  if (!IsLive() || !IsRootCanvas()) return Placement::Hidden;
  if (renderMode == CanvasRenderMode::WorldSpace) return Placement::InWorld;
  return EventCamera() ? Placement::ThroughCamera : Placement::Overlay;
}

const Camera* Canvas::TreeCamera() const {
  return TreePlacement() == Placement::ThroughCamera ? EventCamera() : nullptr;
}

void Canvas::AddTreeDraws(const DrawView& view, DrawList& list, TextMeasurer* measurer) const {
  AddCanvasDraws(*this, view, list, measurer);
}

}  // namespace engine
