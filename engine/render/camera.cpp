/*
 * Keeps a list of live cameras per world and converts points between world, viewport and screen
 * space. Enabling a camera appends it to the list and disabling removes it; AllActive hands out a
 * copy sorted by depth, which Main searches by tag. Screen conversions go through viewport units,
 * so the projection itself lives only in ViewportToWorldPoint and WorldToViewportPoint, while
 * PixelViewport supplies the rectangle and, through Aspect, the view's width.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

namespace {

/// The world's active cameras in the order they became active.
struct ActiveCameras {
  std::vector<Ref<Camera>> cameras;
};

}  // namespace

FieldList<Camera> Camera::ContentFields() {
  return {{"orthographicSize", &Camera::orthographicSize, "half the view's height, world units"},
          {"depth", &Camera::depth, "drawing order; higher draws later, on top"},
          {"backgroundColor", &Camera::backgroundColor},
          {"clearFlags", &Camera::clearFlags},
          {"cullingMask", &Camera::cullingMask, "bit n set: sees objects on layer n"},
          {"rect", &Camera::rect, "viewport on the screen, 0..1 units from the bottom left"},
          {"nearClipPlane", &Camera::nearClipPlane},
          {"farClipPlane", &Camera::farClipPlane},
          {"allowHDR", &Camera::allowHDR},
          {"allowMSAA", &Camera::allowMSAA},
          {"useOcclusionCulling", &Camera::useOcclusionCulling}};
}

void Camera::OnEnable() { GetWorld().State<ActiveCameras>().cameras.emplace_back(*this); }

void Camera::OnDisable() {
  auto& cameras = GetWorld().State<ActiveCameras>().cameras;
  const Ref<Camera> self(*this);
  cameras.erase(std::remove(cameras.begin(), cameras.end(), self), cameras.end());
}

std::vector<Ref<Camera>> Camera::AllActive(World& world) {
  auto& cameras = world.State<ActiveCameras>().cameras;
  // Refs that compare equal to null go first, because the sort below dereferences every entry.
  cameras.erase(std::remove(cameras.begin(), cameras.end(), nullptr), cameras.end());
  // Only the copy is sorted: the stored list must stay in activation order, which the stable sort
  // uses to settle equal depths.
  std::vector<Ref<Camera>> sorted = cameras;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->depth < b->depth; });
  return sorted;
}

Ref<Camera> Camera::Main(World& world) {
  for (const Ref<Camera>& camera : AllActive(world)) {
    if (camera->Object().tag == "MainCamera") return camera;
  }
  return {};
}

PixelRect Camera::PixelViewport() const {
  const ScreenSize screen = GetWorld().Screen();
  // Both edges are clamped, not the width, so a part off the screen is cut away: x = -0.25 with
  // width 1 gives edges 0 and 0.75, or 600 pixels of an 800 pixel screen.
  const float x0 = std::clamp(rect.x, 0.0f, 1.0f), x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f);
  const float y0 = std::clamp(rect.y, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
  const auto width = static_cast<float>(std::max(screen.width, 0));
  const auto height = static_cast<float>(std::max(screen.height, 0));
  return {x0 * width, y0 * height, std::max(0.0f, x1 - x0) * width, std::max(0.0f, y1 - y0) * height};
}

float Camera::Aspect() const {
  const PixelRect viewport = PixelViewport();
  return viewport.width > 0 && viewport.height > 0 ? viewport.width / viewport.height : 1.0f;
}

bool Camera::SeesLayer(int layer) const {
  // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such layers are
  // refused before the shift.
  if (layer < 0 || layer > 31) return false;
  return (static_cast<unsigned>(cullingMask) >> layer) & 1u;
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  const float halfHeight = orthographicSize;
  const float halfWidth = orthographicSize * Aspect();
  // Maps 0..1 to -1..1 around the centre: with size 5 and aspect 2, a viewport x of 0.75 becomes
  // 0.5 * 10 = 5 units to the right.
  const Vec3 local{(viewport.x * 2 - 1) * halfWidth, (viewport.y * 2 - 1) * halfHeight, viewport.z};
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation().Rotate(local);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Transform& t = GetTransform();
  const Vec3 local = t.Rotation().Inverse().Rotate(world - t.Position());
  const float halfHeight = orthographicSize;
  const float halfWidth = orthographicSize * Aspect();
  // A view of zero size has nothing to divide by; the point then lands at the viewport's centre,
  // 0.5.
  const float u = halfWidth != 0 ? local.x / halfWidth : 0;
  const float v = halfHeight != 0 ? local.y / halfHeight : 0;
  return {(u + 1) * 0.5f, (v + 1) * 0.5f, local.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const PixelRect viewport = PixelViewport();
  const float u = viewport.width > 0 ? (screen.x - viewport.x) / viewport.width : 0.5f;
  const float v = viewport.height > 0 ? (screen.y - viewport.y) / viewport.height : 0.5f;
  return ViewportToWorldPoint({u, v, screen.z});
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const PixelRect viewport = PixelViewport();
  const Vec3 v = WorldToViewportPoint(world);
  return {viewport.x + v.x * viewport.width, viewport.y + v.y * viewport.height, v.z};
}

}  // namespace engine
