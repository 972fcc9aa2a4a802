#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/render/draw_tree_source.h"

namespace engine {

class RectTransform;

/// How a canvas is placed.
enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
inline EnumNames ContentEnumNames(CanvasRenderMode) {
  return {{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
          {"ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera},
          {"WorldSpace", CanvasRenderMode::WorldSpace}};
}

/// The root of a tree of UI elements (on an object with a `RectTransform`).
///
/// - Screen space, overlay: the canvas covers the screen; its world units are screen pixels (the
///   canvas sits at the screen's centre, z = 0, scaled by the scale factor).
/// - Screen space through a camera: the canvas covers `worldCamera`'s viewport, `planeDistance`
///   in front of it, turned with it, scaled so that one canvas unit is one viewport pixel times
///   the scale factor. Without a live camera it behaves as an overlay.
/// - World space: the canvas keeps its own transform and size; pointers reach it through
///   `worldCamera`, or the main camera when that is none.
///
/// In screen space the rectangle is the covered pixels divided by the scale factor, which comes
/// from a `CanvasScaler` on the same object, else from `scaleFactor`. Canvases are hit and drawn
/// by `SortKey`: overlays above the others, then by `sortingOrder`; within one canvas later
/// elements in the hierarchy are on top. A canvas below another canvas belongs to the root one.
class Canvas final : public Component, public DrawTreeSource {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;
  float planeDistance = 100;  // world units in front of the camera, screen space through a camera
  int sortingOrder = 0;
  float scaleFactor = 1;  // used when no canvas scaler sets it

  /// The scale factor in effect: the scaler's for a screen-space root canvas, else `scaleFactor`;
  /// always positive (1 in place of 0 or a broken value).
  float ScaleFactor() const;
  /// The topmost canvas above this one, itself included.
  const Canvas& RootCanvas() const;
  bool IsRootCanvas() const { return &RootCanvas() == this; }
  /// The camera pointers are seen through; null for an overlay.
  Camera* EventCamera() const;
  /// The screen pixels a screen-space canvas covers.
  PixelRect PixelArea() const;
  /// Where the pointer at `screen` (pixels) meets this canvas's plane, in world space; none when
  /// the view runs along the plane.
  std::optional<Vec3> ScreenToWorld(Vec2 screen) const;
  /// A world point to screen pixels as the canvas's camera sees it.
  Vec2 WorldToScreen(Vec3 world) const;
  /// Hit and drawing order of the root canvas; higher is on top.
  std::int64_t SortKey() const;

  /// Places a screen-space root canvas over its screen area, then lays out every element below.
  void Layout();

  /// A live root canvas is drawn: an overlay (also a screen-space canvas without a live camera)
  /// over everything, a screen-space canvas among what its camera sees, a world-space one among
  /// what every camera that sees it draws.
  Placement TreePlacement() const override;
  const Camera* TreeCamera() const override;
  int TreeSortingOrder() const override { return sortingOrder; }
  std::int64_t TreeSortKey() const override { return SortKey(); }
  void AddTreeDraws(const DrawView& view, DrawList& list, TextMeasurer* measurer) const override;

  static FieldList<Canvas> ContentFields();

 protected:
  void OnEnable() override;

 private:
  friend class UiSystem;
  /// Places a screen-space root canvas over its screen area.
  void PlaceRoot();
  /// Lays out every element below, adding each to `laidOut` (when given) in that order.
  void LayoutChildren(std::vector<RectTransform*>* laidOut);
};

}  // namespace engine
