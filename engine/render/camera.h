#pragma once

#include <memory>
#include <vector>

#include "engine/content/color.h"
#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace engine {

class World;

/// What a camera does to its viewport before it draws.
enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };
inline EnumNames ContentEnumNames(CameraClearFlags) {
  return {{"SolidColor", CameraClearFlags::SolidColor},
          {"DepthOnly", CameraClearFlags::DepthOnly},
          {"Nothing", CameraClearFlags::Nothing}};
}

/// A rectangle in 0..1 screen units from the bottom-left corner of the screen.
struct ViewportRect {
  float x = 0;
  float y = 0;
  float width = 1;
  float height = 1;
  friend bool operator==(const ViewportRect&, const ViewportRect&) = default;
  static FieldList<ViewportRect> ContentFields() {
    return {{"x", &ViewportRect::x},
            {"y", &ViewportRect::y},
            {"width", &ViewportRect::width},
            {"height", &ViewportRect::height}};
  }
};

/// A rectangle in screen pixels from the bottom-left corner of the screen.
struct PixelRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  /// Edges included.
  bool Contains(Vec2 point) const {
    return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
  }
};

/// An orthographic camera on its object, looking along the object's forward axis (+z when the
/// object is not rotated). It shows `orthographicSize` world units above and below its position
/// and as many across as its viewport's aspect gives, inside its viewport `rect` of the screen.
/// Conversions use the world's screen size and ignore the object's scale.
class Camera final : public Component {
 public:
  float orthographicSize = 5;  // half the view's height, world units
  float depth = 0;             // drawing order; a higher depth draws later, on top
  Color backgroundColor{0.192f, 0.302f, 0.475f, 0};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  int cullingMask = -1;        // bit n set: sees objects on layer n
  ViewportRect rect;           // where it draws on the screen, 0..1 units
  float nearClipPlane = 0.3f;  // world units in front of the camera
  float farClipPlane = 1000;
  bool allowHDR = true;  // for a drawing backend; no effect on the 2D drawing
  bool allowMSAA = true;
  bool useOcclusionCulling = true;

  /// The main camera: among active cameras (by depth, then the order they became active), the
  /// first on an object tagged "MainCamera"; null when there is none.
  static Ref<Camera> Main(World& world);
  /// Cameras that are enabled on active objects, by depth (lowest first), equal depths in the
  /// order they became active.
  static std::vector<Ref<Camera>> AllActive(World& world);

  /// The viewport in pixels on the world's screen; `rect` is clamped to the screen.
  PixelRect PixelViewport() const;
  /// Viewport width over height; 1 for an empty viewport.
  float Aspect() const;
  bool SeesLayer(int layer) const;

  /// Screen pixels (z: world units in front of the camera) to a world point. At z = 0 the point
  /// lies in the camera's own plane. Points outside the viewport map beyond its edges.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// A world point to screen pixels; z is its distance in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// Viewport units (0..1 across the viewport; z as for screen points) to a world point.
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  /// A world point to viewport units (0..1 inside the viewport).
  Vec3 WorldToViewportPoint(Vec3 world) const;

  static FieldList<Camera> ContentFields();

 private:
  void OnEnable() final;
  void OnDisable() final;
};

}  // namespace engine
