#pragma once

#include <memory>
#include <vector>

#include "engine/content/field.h"
#include "engine/core/ref.h"
#include "engine/ui/listener_list.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

/// A value between `minValue` and `maxValue`, shown by stretching `fillRect` and placing
/// `handleRect` along the slider from left to right; the pointer sets it by pressing or dragging
/// on the slider while it is pressable. Every change of the value runs the value-changed
/// listeners (authored first, then code's, as for a button).
class Slider final : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  float value = 0;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  std::vector<PersistentCall> onValueChanged;

  /// Sets the value, kept between the bounds (rounded with `wholeNumbers`).
  void SetValue(float newValue);
  /// Changes a bound; the value is kept inside.
  void SetMinValue(float bound);
  void SetMaxValue(float bound);
  /// The value as a fraction of the range; 0 when the range is empty.
  float NormalizedValue() const;
  void SetNormalizedValue(float fraction);
  ListenerList& ValueChangedListeners() { return m_listeners; }

  UiEvent HandledUiEvents() const override;
  static FieldList<Slider> ContentFields();

 protected:
  void OnEnable() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;

 private:
  float Clamped(float raw) const;
  void ShowValue();
  void SetFromPointer(Vec2 screen);

  ListenerList m_listeners;
};

}  // namespace engine
