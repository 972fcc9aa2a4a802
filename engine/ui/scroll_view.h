#pragma once

#include <memory>
#include <vector>

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/listener_list.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace engine {

/// What holds the content of a scroll view inside its viewport.
enum class ScrollMovement { Unrestricted, Elastic, Clamped };
inline EnumNames ContentEnumNames(ScrollMovement) {
  return {{"Unrestricted", ScrollMovement::Unrestricted},
          {"Elastic", ScrollMovement::Elastic},
          {"Clamped", ScrollMovement::Clamped}};
}

/// Lets the pointer drag `content` (a child of the viewport) along the enabled axes. With
/// `inertia` the content goes on moving after release at the speed it was dragged, slowing by
/// `decelerationRate` (the fraction of the speed left after one second) until it stops. The
/// content's edges are held at the viewport's edges: "clamped" stops at once, "elastic" lets it
/// overshoot while dragged and springs back in about `elasticity` seconds. The viewport is
/// `viewport`, or the scroll view's own rectangle. Every move of the content runs the
/// value-changed listeners. A disabled scroll view lets drags pass to its ancestors.
class ScrollView final : public Component, public PointerHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  ScrollMovement movementType = ScrollMovement::Elastic;
  float elasticity = 0.1f;  // seconds
  bool inertia = true;
  float decelerationRate = 0.135f;
  std::vector<PersistentCall> onValueChanged;

  ScrollView() = default;
  /// A copy takes the settings; it is not being dragged and does not move.
  ScrollView(const ScrollView& other);

  /// Content speed in viewport units per second.
  Vec2 Velocity() const { return m_velocity; }
  void StopMovement() { m_velocity = {}; }
  bool IsDragging() const { return m_dragging; }
  ListenerList& ValueChangedListeners() { return m_listeners; }

  UiEvent HandledUiEvents() const override { return UiEvent::BeginDrag | UiEvent::Drag | UiEvent::EndDrag; }
  static FieldList<ScrollView> ContentFields();

 protected:
  void OnDisable() override;
  void OnFrame() override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 private:
  RectTransform* View() const;
  /// The pointer in the viewport's space; false when it cannot be mapped.
  bool PointerInView(Vec2 screen, Vec2& local) const;
  /// How far the content must move to sit inside the view again, per axis.
  Vec2 OutOfBounds(Vec2 contentPosition) const;
  void MoveContent(Vec2 position);

  bool m_dragging = false;
  Vec2 m_pointerStart;
  Vec2 m_contentStart;
  Vec2 m_previousPosition;
  Vec2 m_velocity;
  ListenerList m_listeners;
};

}  // namespace engine
