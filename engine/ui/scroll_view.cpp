/*
 * Moves a content rectangle under the pointer and goes on moving it after release. The start of a
 * drag stores where the pointer and the content were; later drag events place the content relative
 * to that pair, while `OnFrame` measures its speed. Once released, `OnFrame` coasts on that speed
 * or pulls the content back to the edges. `OutOfBounds` gives the correction for both phases, and
 * `MoveContent` applies the result and runs the listeners.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/pointer_event.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

constexpr float kStopSpeed = 1;  // units per second below which inertia stops

/// Where `y` ends up when it is pulled `overshoot` past an edge of a view `size` long: the
/// further out, the less it follows.
float RubberBand(float overshoot, float size) {
  // With a view 200 long, an overshoot of 100 gives (1 - 1 / 1.275) * 200, about 43. The result
  // keeps the overshoot's sign and stays below `size`.
  if (size <= 0) return 0;
  return (1 - 1 / (std::fabs(overshoot) * 0.55f / size + 1)) * size * (overshoot < 0 ? -1.0f : 1.0f);
}

}  // namespace

FieldList<ScrollView> ScrollView::ContentFields() {
  return {{"content", &ScrollView::content, "the rectangle that moves, a child of the viewport"},
          {"viewport", &ScrollView::viewport, "empty: the scroll view's own rectangle"},
          {"horizontal", &ScrollView::horizontal},
          {"vertical", &ScrollView::vertical},
          {"movementType", &ScrollView::movementType},
          {"elasticity", &ScrollView::elasticity, "seconds to spring back"},
          {"inertia", &ScrollView::inertia},
          {"decelerationRate", &ScrollView::decelerationRate, "fraction of the speed left after a second"},
          {"onValueChanged", &ScrollView::onValueChanged, "listeners run when the content moves"}};
}

// The member-by-member list leaves the drag state and `m_listeners` at their defaults, so
// listeners added from code stay with the original. A new setting has to be added here too, or
// copies take its default.
ScrollView::ScrollView(const ScrollView& other)
    : Component(other),
      PointerHandler(other),
      content(other.content),
      viewport(other.viewport),
      horizontal(other.horizontal),
      vertical(other.vertical),
      movementType(other.movementType),
      elasticity(other.elasticity),
      inertia(other.inertia),
      decelerationRate(other.decelerationRate),
      onValueChanged(other.onValueChanged) {}

RectTransform* ScrollView::View() const {
  if (viewport) return viewport.Get();
  return Object().GetComponent<RectTransform>().Get();
}

bool ScrollView::PointerInView(Vec2 screen, Vec2& local) const {
  RectTransform* view = View();
  const Ref<Canvas> canvas = Object().GetComponentInParent<Canvas>();
  if (!view || !canvas) return false;
  const std::optional<Vec3> world = canvas->ScreenToWorld(screen);
  if (!world) return false;
  // The view's own space is used so that drag distances match the content's units whatever the
  // scale of the canvas.
  const Vec3 point = view->Object().transform.InverseTransformPoint(*world);
  local = {point.x, point.y};
  return true;
}

Vec2 ScrollView::OutOfBounds(Vec2 contentPosition) const {
  RectTransform* view = View();
  if (!content || !view || movementType == ScrollMovement::Unrestricted) return {};
  // The content's rectangle in the view's space, were it at `contentPosition`.
  const Vec2 shift = contentPosition - content->AnchoredPosition();
  const Vec3 at = content->Object().transform.LocalPosition();
  const UiRect own = content->Rect();
  const float minX = at.x + shift.x + own.x, maxX = minX + own.width;
  const float minY = at.y + shift.y + own.y, maxY = minY + own.height;
  const UiRect area = view->Rect();
  const auto axis = [](float low, float high, float viewLow, float viewHigh) {
    // Content at least as long as the view must cover it: content 20..320 in a view 0..200 gives
    // -20. Shorter content must lie within the view: -10..90 gives +10.
    if (high - low >= viewHigh - viewLow) {
      if (low > viewLow) return viewLow - low;
      if (high < viewHigh) return viewHigh - high;
    } else {
      if (low < viewLow) return viewLow - low;
      if (high > viewHigh) return viewHigh - high;
    }
    return 0.0f;
  };
  return {axis(minX, maxX, area.x, area.x + area.width), axis(minY, maxY, area.y, area.y + area.height)};
}

void ScrollView::MoveContent(Vec2 position) {
  if (!content) return;
  const Vec2 now = content->AnchoredPosition();
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  // `OnFrame` calls this on each undragged frame, so without this return the listeners would run
  // while the content rests.
  if (position == now) return;
  content->SetAnchoredPosition(position);
  m_listeners.Invoke(*this, "onValueChanged", onValueChanged);
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  // `PointerInView` fills `m_pointerStart`. When it fails, `m_dragging` stays unset and `OnDrag`
  // ignores the rest of the gesture.
  if (!content || !PointerInView(event.position, m_pointerStart)) return;
  m_velocity = {};
  m_dragging = true;
  m_contentStart = m_previousPosition = content->AnchoredPosition();
}

void ScrollView::OnDrag(const PointerEvent& event) {
  Vec2 local;
  if (!m_dragging || !content || !PointerInView(event.position, local)) return;
  // Measured from the start of the drag, not from the last event, so the rubber band's shortening
  // does not add up from event to event.
  Vec2 position = m_contentStart + (local - m_pointerStart);
  const Vec2 out = OutOfBounds(position);
  if (movementType == ScrollMovement::Clamped) {
    position = position + out;
  } else if (movementType == ScrollMovement::Elastic) {
    const UiRect area = View()->Rect();
    // `position + out` is the edge, and subtracting the band goes back past it. Dragged 100 past
    // the edge of a view 200 wide, `out` is -100 and the content ends about 43 past.
    if (out.x != 0) position.x = position.x + out.x - RubberBand(out.x, area.width);
    if (out.y != 0) position.y = position.y + out.y - RubberBand(out.y, area.height);
  }
  MoveContent(position);
}

// `m_velocity` is kept, since `OnFrame` coasts on it from the next frame.
void ScrollView::OnEndDrag(const PointerEvent&) { m_dragging = false; }

void ScrollView::OnDisable() {
  m_dragging = false;
  m_velocity = {};
}

void ScrollView::OnFrame() {
  if (!content) return;
  const float dt = GetWorld().GetTime().deltaTime;
  // The speed below divides by `dt`, so a frame without time is skipped.
  if (dt <= 0) return;
  Vec2 position = content->AnchoredPosition();
  if (m_dragging) {
    // The speed of the drag, smoothed over the last frames, carries on after release.
    if (inertia) {
      const Vec2 now = (position - m_previousPosition) * (1 / dt);
      // A frame of 0.02 s closes a fifth of the gap to the current speed, and one of 0.1 s or more
      // takes it whole. Holding the pointer still before release therefore lets the speed fade.
      const float blend = std::min(1.0f, dt * 10);
      m_velocity = m_velocity + (now - m_velocity) * blend;
    }
    m_previousPosition = position;
    return;
  }
  const Vec2 out = OutOfBounds(position);
  float* speed[2] = {&m_velocity.x, &m_velocity.y};
  float* place[2] = {&position.x, &position.y};
  const float outside[2] = {out.x, out.y};
  for (int i = 0; i < 2; ++i) {
    // With `elasticity` 0.1 and a frame of 0.02 s, content 40 units out moves back 8. Under half a
    // unit it snaps to the edge, as the shrinking steps would otherwise hardly end.
    if (movementType == ScrollMovement::Elastic && outside[i] != 0) {
      // Spring back over about `elasticity` seconds.
      const float step = elasticity > 0 ? std::min(1.0f, dt / elasticity) : 1.0f;
      *place[i] += std::fabs(outside[i]) < 0.5f ? outside[i] : outside[i] * step;
      *speed[i] = 0;
    } else if (inertia && *speed[i] != 0) {
      *speed[i] *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
      // The power of `dt` above makes the slowing independent of frame rate, but it only
      // approaches zero, so a slow remainder is cut off here.
      if (std::fabs(*speed[i]) < kStopSpeed) *speed[i] = 0;
      *place[i] += *speed[i] * dt;
    } else {
      *speed[i] = 0;
    }
  }
  // Checked again after the inertia step, which may have crossed an edge. Dropping the speed on
  // that axis keeps the content from pushing against the edge in later frames.
  if (movementType == ScrollMovement::Clamped) {
    const Vec2 back = OutOfBounds(position);
    if (back.x != 0) m_velocity.x = 0;
    if (back.y != 0) m_velocity.y = 0;
    position = position + back;
  }
  MoveContent(position);
  m_previousPosition = content->AnchoredPosition();
}

}  // namespace engine
