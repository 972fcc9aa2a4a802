/*
 * Converts a pointer position to a value and the value to anchors of the fill and handle. Pressing
 * and dragging go through `SetFromPointer` and `SetNormalizedValue` to `SetValue`, which clamps,
 * redraws and then runs the listeners. Changing a bound through its setter ends in `SetValue` too.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/pointer_event.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine {

FieldList<Slider> Slider::ContentFields() {
  return {{"minValue", &Slider::minValue},
          {"maxValue", &Slider::maxValue},
          {"wholeNumbers", &Slider::wholeNumbers},
          {"value", &Slider::value},
          {"fillRect", &Slider::fillRect, "stretched from the left up to the value"},
          {"handleRect", &Slider::handleRect, "placed at the value"},
          {"onValueChanged", &Slider::onValueChanged, "listeners run when the value changes"}};
}

UiEvent Slider::HandledUiEvents() const { return Selectable::HandledUiEvents() | UiEvent::Drag; }

float Slider::Clamped(float raw) const {
  // The bounds may be given in reverse, while `std::clamp` needs them in order. NaN and both
  // infinities become the lower bound.
  const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
  float clamped = std::isfinite(raw) ? std::clamp(raw, low, high) : low;
  if (wholeNumbers) clamped = std::round(clamped);
  return clamped;
}

void Slider::SetValue(float newValue) {
  const float clamped = Clamped(newValue);
  const bool changed = clamped != value;
  value = clamped;
  // Redrawn even when the value is the same, because a bound may have moved: value 5 of 0..10 sits
  // at 0.5, but at 0.25 once the maximum is 20.
  ShowValue();
  if (changed && IsLive()) m_listeners.Invoke(*this, "onValueChanged", onValueChanged);
}

void Slider::SetMinValue(float bound) {
  minValue = bound;
  SetValue(value);
}

void Slider::SetMaxValue(float bound) {
  maxValue = bound;
  SetValue(value);
}

float Slider::NormalizedValue() const {
  if (maxValue == minValue) return 0;
  return (value - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float fraction) { SetValue(minValue + (maxValue - minValue) * fraction); }

void Slider::OnEnable() {
  // Assigned directly instead of through `SetValue`, so enabling does not run the listeners.
  value = Clamped(value);
  ShowValue();
  Selectable::OnEnable();
}

void Slider::ShowValue() {
  const float fraction = std::clamp(NormalizedValue(), 0.0f, 1.0f);
  if (RectTransform* fill = fillRect.Get()) {
    fill->SetAnchorMin({0, fill->AnchorMin().y});
    fill->SetAnchorMax({fraction, fill->AnchorMax().y});
  }
  if (RectTransform* handle = handleRect.Get()) {
    // Equal left and right anchors put the handle at a point; the vertical anchors are kept.
    handle->SetAnchorMin({fraction, handle->AnchorMin().y});
    handle->SetAnchorMax({fraction, handle->AnchorMax().y});
  }
}

void Slider::SetFromPointer(Vec2 screen) {
  if (!IsPressable()) return;
  const Ref<RectTransform> rect = Object().GetComponent<RectTransform>();
  const Ref<Canvas> canvas = Object().GetComponentInParent<Canvas>();
  if (!rect || !canvas) return;
  const std::optional<Vec3> world = canvas->ScreenToWorld(screen);
  if (!world) return;
  const Vec3 local = Object().transform.InverseTransformPoint(*world);
  const UiRect area = rect->Rect();
  if (area.width <= 0) return;
  // Subtracting `area.x` takes out the pivot: with `area.x` -50 and width 100, a local x of 25
  // gives 0.75.
  SetNormalizedValue((local.x - area.x) / area.width);
}

void Slider::OnPointerDown(const PointerEvent& event) {
  // The base goes first, so the pressed state is shown before value listeners run.
  Selectable::OnPointerDown(event);
  SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event) { SetFromPointer(event.position); }

}  // namespace engine
