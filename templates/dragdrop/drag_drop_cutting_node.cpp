/*
 * Lets the player join two nodes by dragging a line from one to the other. The dragged node
 * stretches its line to the pointer; the node under the release gets OnDrop and writes the target,
 * the line's end and isConnected into the dragged one, whose OnEndDrag then marks the matching
 * pair or hides the line. The drop therefore has to arrive before the end of the drag. The marks
 * go into the stage's shared connection records, which the win check reads.
 */
#include "templates/dragdrop/drag_drop_cutting_node.h"

#include <algorithm>

#include "engine/core/engine_errors.h"
#include "engine/core/log_stream.h"
#include "engine/core/pointer_event.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace DragAndDropCutting {

engine::UiEvent DragDropCuttingNode::HandledUiEvents() const {
  using engine::UiEvent;
  return UiEvent::Enter | UiEvent::Exit | UiEvent::BeginDrag | UiEvent::Drag | UiEvent::EndDrag | UiEvent::Drop;
}

void DragDropCuttingNode::OnStart() { InitializeNode(); }

void DragDropCuttingNode::InitializeNode() {
  const engine::Ref<engine::SceneObject> canvasObject = GetWorld().Find("DragAndDropCutting");
  m_canvas = canvasObject ? canvasObject->GetComponent<engine::Canvas>() : engine::Ref<engine::Canvas>();
  if (!m_canvas) throw engine::MissingReferenceError("there is no canvas \"DragAndDropCutting\" for the lines");
  m_lineRenderer = GetComponent<engine::LineRenderer>();
  if (!m_lineRenderer) throw engine::MissingReferenceError("node '" + Object().Path() + "' has no LineRenderer");
  // The later resizes all start from this value, so it has to be read while the node still has its
  // unhovered size.
  m_startDotSize = GetComponent<engine::RectTransform>()->SizeDelta();
}

void DragDropCuttingNode::SetSize(engine::Vec2 size) { GetComponent<engine::RectTransform>()->SetSizeDelta(size); }

// Both ends on the same point leave a line of no length.
void DragDropCuttingNode::HideLine() {
  engine::LineRenderer& line = *m_lineRenderer;
  line.SetPosition(0, {});
  line.SetPosition(1, {});
}

void DragDropCuttingNode::OnPointerEnter(const engine::PointerEvent&) {
  // Grows from the start size, not the current one, so repeated enters don't add up: 100 by 100
  // becomes 125 by 125 each time. A node being dragged keeps its size.
  if (!m_isCurrentDragged) SetSize(m_startDotSize + engine::Vec2{m_hoveredSizeDelta, m_hoveredSizeDelta});
}

void DragDropCuttingNode::OnPointerExit(const engine::PointerEvent&) {
  if (!m_isCurrentDragged) SetSize(m_startDotSize);
}

DragDropCuttingConnections::Connection* DragDropCuttingNode::FirstConnectionWith(
    const engine::Ref<engine::SceneObject>& target) const {
  for (const auto& connection : trueConnections) {
    if (connection->Holds(target)) return &connection.Get();
  }
  return nullptr;
}

void DragDropCuttingNode::OnBeginDrag(const engine::PointerEvent&) {
  m_isCurrentDragged = true;
  if (isConnected) {
    // Pulling a new line off a joined node takes back the old mark while dropTarget still names
    // the old partner; otherwise a pair without a line would go on counting as drawn.
    if (DragDropCuttingConnections::Connection* connection = FirstConnectionWith(dropTarget)) connection->isSuccess = false;
  }
  isConnected = false;
}

void DragDropCuttingNode::OnDrag(const engine::PointerEvent& event) {
  engine::Canvas& canvas = *m_canvas;
  if (!canvas.worldCamera) throw engine::MissingReferenceError("the canvas \"DragAndDropCutting\" has no world camera");
  const engine::RectTransform& area = *canvas.GetComponent<engine::RectTransform>();
  const std::optional<engine::Vec2> local = area.ScreenToLocalPoint(event.position);
  // When the pointer maps to no point of the canvas, the line keeps its last end.
  if (!local) return;
  engine::LineRenderer& line = *m_lineRenderer;
  line.SetPosition(0, GetTransform().Position());
  line.SetPosition(1, area.LocalToWorld(*local));
}

void DragDropCuttingNode::OnDrop(const engine::PointerEvent& event) {
  if (!event.pointerDrag) return;
  DragDropCuttingNode& dragged = *event.pointerDrag->GetComponent<DragDropCuttingNode>();
  // A node that is itself being dragged is the source, so a release on its own start joins nothing
  // and OnEndDrag hides the line.
  if (!m_isCurrentDragged) {
    dragged.dropTarget = Object();
    engine::LineRenderer& line = *dragged.m_lineRenderer;
    line.SetPosition(0, dragged.GetTransform().Position());
    line.SetPosition(1, GetTransform().Position());
    dragged.isConnected = true;
  }
  dragged.SetSize(dragged.m_startDotSize);
  SetSize(m_startDotSize);
}

void DragDropCuttingNode::OnEndDrag(const engine::PointerEvent&) {
  m_isCurrentDragged = false;
  // True only if a drop on another node came during this drag, since OnBeginDrag cleared it.
  if (isConnected) {
    CheckConnectedDots(dropTarget);
    return;
  }
  HideLine();
  SetSize(m_startDotSize);
}

void DragDropCuttingNode::CheckConnectedDots(const engine::Ref<engine::SceneObject>& target) {
  if (!target) throw engine::MissingReferenceError("node '" + Object().Path() + "' has no node to connect to");
  if (DragDropCuttingConnections::Connection* connection = FirstConnectionWith(target)) {
    connection->isSuccess = true;
    GetWorld().Log().Info("Success");
  }
}

// Leaves isSuccess in the pair records alone; ResetStage clears that itself. InitializeNode must
// have run before, as HideLine uses the line renderer found there.
void DragDropCuttingNode::ResetNodeState() {
  isConnected = false;
  dropTarget.Reset();
  HideLine();
  SetSize(m_startDotSize);
}

std::vector<engine::Ref<engine::SceneObject>> DragDropCuttingNode::CarryTargets() const {
  std::vector<engine::Ref<engine::SceneObject>> nodes;
  const engine::Ref<engine::SceneObject> parent = Object().Parent();
  if (!parent) return nodes;
  for (const auto& child : parent->Children()) {
    if (child.Get() != &Object() && child->ActiveInHierarchy() && child->GetComponent<DragDropCuttingNode>()) nodes.push_back(child);
  }
  return nodes;
}

std::optional<engine::Vec2> DragDropCuttingNode::CarryTarget(engine::Vec2 worldPoint) const {
  for (const engine::Ref<engine::SceneObject>& node : CarryTargets()) {
    const engine::Ref<engine::RectTransform> rect = node->GetComponent<engine::RectTransform>();
    if (!rect) continue;
    engine::Vec3 corners[4];
    rect->WorldCorners(corners);
    // Corners 0 and 2 are opposite, and min and max keep the box valid when a mirrored node swaps
    // them. Edges count as inside, and where nodes overlap the first in child order wins.
    const float left = std::min(corners[0].x, corners[2].x), right = std::max(corners[0].x, corners[2].x);
    const float bottom = std::min(corners[0].y, corners[2].y), top = std::max(corners[0].y, corners[2].y);
    if (worldPoint.x >= left && worldPoint.x <= right && worldPoint.y >= bottom && worldPoint.y <= top) {
      // Taken from the rectangle because the object's position is its pivot, which may be off
      // centre: x -20 and width 100 give a local centre of 30.
      const engine::Vec3 centre = rect->LocalToWorld({rect->Rect().x + rect->Rect().width / 2, rect->Rect().y + rect->Rect().height / 2});
      return engine::Vec2{centre.x, centre.y};
    }
  }
  return std::nullopt;
}

}  // namespace DragAndDropCutting
