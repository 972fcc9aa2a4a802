#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/input/carryable.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_handler.h"
#include "templates/dragdrop/drag_drop_cutting_connections.h"

namespace DragAndDropCutting {

/// A node of a stage, a UI element: dragged, it draws its line (a two-point line renderer on its
/// object) to the pointer; dropped on another node, the line joins the two and marks their pair.
/// A hovered node grows; a node holds at most one line that starts from it. Tap-then-tap draws
/// the line from the node tapped first to the node tapped next.
class DragDropCuttingNode : public engine::Component, public engine::PointerHandler, public engine::Carryable {
 public:
  std::vector<DragDropCuttingConnections::ConnectionRef> trueConnections;  // the pairs holding this node
  engine::Ref<engine::SceneObject> dropTarget;  // where this node's line ends
  bool isConnected = false;                     // its line ends at `dropTarget`

  engine::UiEvent HandledUiEvents() const override;

  /// Takes the canvas of "DragAndDropCutting", the line and the node's size; throws when one is missing.
  void InitializeNode();
  /// Marks the first pair of this node that holds `target`; a node it shares no pair with marks nothing.
  void CheckConnectedDots(const engine::Ref<engine::SceneObject>& target);
  /// No line, no target, the size of the start.
  void ResetNodeState();
  bool IsCurrentDragged() const { return m_isCurrentDragged; }

  /// The centre of the other node of the stage under the point.
  std::optional<engine::Vec2> CarryTarget(engine::Vec2 worldPoint) const override;
  /// The stage's other nodes.
  std::vector<engine::Ref<engine::SceneObject>> CarryTargets() const override;

 protected:
  void OnStart() override;
  void OnPointerEnter(const engine::PointerEvent& event) override;
  void OnPointerExit(const engine::PointerEvent& event) override;
  void OnBeginDrag(const engine::PointerEvent& event) override;
  void OnDrag(const engine::PointerEvent& event) override;
  void OnDrop(const engine::PointerEvent& event) override;
  void OnEndDrag(const engine::PointerEvent& event) override;

 private:
  /// The first pair of this node that holds `target`, or null.
  DragDropCuttingConnections::Connection* FirstConnectionWith(const engine::Ref<engine::SceneObject>& target) const;
  void SetSize(engine::Vec2 size);
  void HideLine();

  engine::Ref<engine::LineRenderer> m_lineRenderer;
  engine::Ref<engine::Canvas> m_canvas;
  engine::Vec2 m_startDotSize;
  bool m_isCurrentDragged = false;
  float m_hoveredSizeDelta = 25;  // canvas units a hovered node grows on each axis
};

}  // namespace DragAndDropCutting
