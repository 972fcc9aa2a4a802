/*
 * Computes where a UI element sits and keeps its transform in step with its anchors. Sizes and
 * anchor points are worked out on demand from the fields of the element and its ancestors, while
 * the position is held by the transform. Setters only report a changed field to the UI system;
 * `Layout` later reconciles field, anchor and transform and records what it left, which is what
 * the next layout compares against. Screen queries go through the canvas above the element and
 * fail without one.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cstring>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace engine {

FieldList<RectTransform> RectTransform::ContentFields() {
  return {{"anchorMin", &RectTransform::m_anchorMin, "lower-left anchor, fraction of the parent's rectangle"},
          {"anchorMax", &RectTransform::m_anchorMax, "upper-right anchor, fraction of the parent's rectangle"},
          {"pivot", &RectTransform::m_pivot, "fraction of the own rectangle placed at the anchors"},
          {"anchoredPosition", &RectTransform::m_anchoredPosition, "pivot relative to the anchor point"},
          {"sizeDelta", &RectTransform::m_sizeDelta, "size, plus the stretch between the anchors"}};
}

// While the rectangle is already queued, further writes return at once, so several setters in a
// row cost one entry.
void RectTransform::Written() {
  // A rectangle outside a running world is laid out whole when it goes live, and so is every
  // rectangle before the UI system's first layout.
  if (m_written.queued || !HasObject()) return;
  const Scene* scene = Object().GetScene();
  World* world = scene ? scene->GetWorld() : nullptr;
  if (UiSystem* ui = world ? world->GetSystem<UiSystem>() : nullptr) ui->NoteWritten(*this);
}

RectTransform* RectTransform::ParentRect() const {
  const Ref<SceneObject> parent = Object().Parent();
  if (!parent) return nullptr;
  return parent->GetComponent<RectTransform>().Get();
}

int RectTransform::AnimatedPropertyId(std::string_view property) const {
  // The index in this array is the id that `SetAnimatedValue` branches on, so the order of the two
  // must match.
  const std::string_view names[] = {"anchoredPosition.x", "anchoredPosition.y", "sizeDelta.x", "sizeDelta.y"};
  for (int i = 0; i < 4; ++i) {
    if (property == names[i]) return i;
  }
  return -1;
}

void RectTransform::SetAnimatedValue(int id, float value) {
  if (id == 0 || id == 1) {
    // Starts from the live position, so animating one axis keeps the other where the transform was
    // last moved to.
    Vec2 position = AnchoredPosition();
    (id == 0 ? position.x : position.y) = value;
    SetAnchoredPosition(position);
  } else if (id == 2) {
    SetSizeDelta({value, m_sizeDelta.y});
  } else if (id == 3) {
    SetSizeDelta({m_sizeDelta.x, value});
  }
}

// Recurses up to the topmost rectangle. With anchors at 0.25 and 0.75, a parent 400 wide and a
// size delta of -20, the width is 0.5 * 400 - 20 = 180.
Vec2 RectTransform::Size() const {
  Vec2 size = m_sizeDelta;
  if (const RectTransform* parent = ParentRect()) {
    const Vec2 parentSize = parent->Size();
    size.x += (m_anchorMax.x - m_anchorMin.x) * parentSize.x;
    size.y += (m_anchorMax.y - m_anchorMin.y) * parentSize.y;
  }
  return size;
}

// The origin is the pivot, so a 100 by 100 element with its pivot at 0.5, 0.5 starts at -50, -50.
UiRect RectTransform::Rect() const {
  const Vec2 size = Size();
  return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorPoint() const {
  const RectTransform* parent = ParentRect();
  if (!parent) return {};
  const UiRect area = parent->Rect();
  // Where the anchors differ, the pivot picks the point between them: anchors 0 and 1 with pivot
  // 0.5 give 0.5, which in a parent running from -200 to 200 is 0.
  const float fx = m_anchorMin.x + (m_anchorMax.x - m_anchorMin.x) * m_pivot.x;
  const float fy = m_anchorMin.y + (m_anchorMax.y - m_anchorMin.y) * m_pivot.y;
  return {area.x + fx * area.width, area.y + fy * area.height};
}

Vec2 RectTransform::AnchoredPosition() const {
  const Vec3 local = Object().transform.LocalPosition();
  return Vec2{local.x, local.y} - AnchorPoint();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  // Marked too: layout leaves a screen-space canvas's own rectangle where it is.
  Write(m_anchoredPosition, position);
  Layout();
}

// The stretch between the anchors stays, so only the difference goes into the delta: at a stretch
// of 200 and a delta of -20 the size is 180, and asking for 250 makes the delta 50.
void RectTransform::SetSize(Vec2 size) {
  const Vec2 current = Size();
  SetSizeDelta(m_sizeDelta + (size - current));
}

void RectTransform::Layout() {
  // A screen-space canvas places its own object.
  if (const Ref<Canvas> canvas = Object().GetComponent<Canvas>();
      canvas && canvas->IsEnabled() && canvas->renderMode != CanvasRenderMode::WorldSpace && canvas->IsRootCanvas()) {
    return;
  }
  Transform& transform = Object().transform;
  // Depends on the ancestors' fields, not on their transforms. If it moved from 100 to 150 since
  // the last layout, an element at 130 goes to 180 and keeps its offset of 30.
  const Vec2 anchor = AnchorPoint();
  Vec3 local = transform.LocalPosition();
  // Without a parent rectangle the transform places the element unless content moved it.
  const bool keepTransform = !m_placed && !ParentRect() && m_anchoredPosition == Vec2{};
  if (keepTransform) {
    m_placed = true;
  } else if (!m_placed || !(m_anchoredPosition == m_lastAnchored)) {
    // First placement, or code set the field: the field wins.
    local.x = anchor.x + m_anchoredPosition.x;
    local.y = anchor.y + m_anchoredPosition.y;
    m_placed = true;
  } else if (std::memcmp(&anchor, &m_lastAnchor, sizeof(Vec2)) != 0) {
    // Keep the offset from the anchor point, wherever the transform was moved to (and where the
    // anchor point stayed, keep the transform exactly: a + (x - a) need not be x in floats).
    local.x = anchor.x + (local.x - m_lastAnchor.x);
    local.y = anchor.y + (local.y - m_lastAnchor.y);
  }
  transform.SetLocalPosition(local);
  m_lastAnchor = anchor;
  // Takes a direct move of the transform into the field. Both members get the same value, so a
  // later difference between them means that the field was written.
  m_anchoredPosition = m_lastAnchored = Vec2{local.x, local.y} - anchor;
  // Must follow the update of the anchored position, or layout's own change would count as a field
  // written by code.
  m_seen = CurrentFields();
  m_laidOutLocal = local;
}

// Compares bits, not values: going from 0 to -0 counts as a move.
bool RectTransform::MovedSinceLayout() const {
  const Vec3 local = Object().transform.LocalPosition();
  return std::memcmp(&local, &m_laidOutLocal, sizeof(Vec3)) != 0;
}

void RectTransform::LayoutTree() { LayoutTree(nullptr); }

void RectTransform::LayoutTree(std::vector<RectTransform*>* laidOut) {
  // The parent goes first, which gives `laidOut` its hierarchy order.
  Layout();
  if (laidOut) laidOut->push_back(this);
  for (int i = 0; i < Object().ChildCount(); ++i) {
    const SceneObject& child = Object().ChildAt(i);
    // Elements below a plain object are roots of their own.
    if (const Ref<RectTransform> rect = child.GetComponent<RectTransform>()) rect->LayoutTree(laidOut);
  }
}

std::optional<Vec2> RectTransform::ScreenToLocalPoint(Vec2 screen) const {
  const Ref<Canvas> canvas = Object().GetComponentInParent<Canvas>();
  if (!canvas) return std::nullopt;
  const std::optional<Vec3> world = canvas->ScreenToWorld(screen);
  if (!world) return std::nullopt;
  const Vec3 local = Object().transform.InverseTransformPoint(*world);
  return Vec2{local.x, local.y};
}

Vec3 RectTransform::LocalToWorld(Vec2 local) const { return Object().transform.TransformPoint({local.x, local.y, 0}); }

void RectTransform::WorldCorners(Vec3 corners[4]) const {
  const UiRect r = Rect();
  const Transform& transform = Object().transform;
  corners[0] = transform.TransformPoint({r.x, r.y, 0});
  corners[1] = transform.TransformPoint({r.x, r.y + r.height, 0});
  corners[2] = transform.TransformPoint({r.x + r.width, r.y + r.height, 0});
  corners[3] = transform.TransformPoint({r.x + r.width, r.y, 0});
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  const std::optional<Vec2> local = ScreenToLocalPoint(screen);
  return local && Rect().Contains(*local);
}

namespace {

// How far to move [low, high] so that it lies within [0, size]; an interval longer than the
// screen is aligned at `keepHigh` ? the top : the left.
float ShiftInto(float low, float high, float size, bool keepHigh) {
  // For -30 to 170 on a screen of 100, the top rule shifts by -70 to end at 100, and the left rule
  // by 30 to start at 0.
  if (high - low > size) return keepHigh ? size - high : -low;
  // The interval fits from here on, so at most one end is outside: -30 to 70 moves by 30, and 950
  // to 1050 on a screen of 1000 by -50.
  if (low < 0) return -low;
  if (high > size) return size - high;
  return 0;
}

}  // namespace

void RectTransform::KeepOnScreen() {
  const Ref<Canvas> canvas = Object().GetComponentInParent<Canvas>();
  if (!canvas) return;
  const ScreenSize screen = Object().GetWorld().Screen();
  if (screen.width <= 0 || screen.height <= 0) return;
  Vec3 corners[4];
  WorldCorners(corners);
  Vec2 low = canvas->WorldToScreen(corners[0]);
  Vec2 high = low;
  // All four corners are needed, since on a rotated element any of them can be the outermost on
  // the screen.
  for (const Vec3& corner : corners) {
    const Vec2 p = canvas->WorldToScreen(corner);
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  const Vec2 shift{ShiftInto(low.x, high.x, static_cast<float>(screen.width), false),
                   ShiftInto(low.y, high.y, static_cast<float>(screen.height), true)};
  // Leaves the position untouched when nothing sticks out, rather than adding a rounded difference
  // to it.
  if (shift.x == 0 && shift.y == 0) return;
  const Vec2 centre{(low.x + high.x) / 2, (low.y + high.y) / 2};
  // The shift is in pixels, so both ends are projected back onto the canvas and their difference
  // is the move in world space.
  const std::optional<Vec3> from = canvas->ScreenToWorld(centre);
  const std::optional<Vec3> to = canvas->ScreenToWorld({centre.x + shift.x, centre.y + shift.y});
  if (!from || !to) return;
  Transform& transform = Object().transform;
  transform.SetPosition(transform.Position() + (*to - *from));
}

}  // namespace engine
