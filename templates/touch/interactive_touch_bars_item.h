#pragma once

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/content/field.h"
#include "engine/content/sprite.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/tappable.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"

namespace IntTouchBars {

class InteractiveTouchBarsColumn;

/// One segment of a bar-chart column, a UI element. Pressed, or entered while the pointer is
/// held, it sets its column's height: to this segment when it was off, down to it when it was
/// on. Left while held, the bottom segment empties the column; so does a press on it when the
/// host asks for tap-then-tap and the column stands at one.
class InteractiveTouchBarsItem : public engine::Component, public engine::PointerHandler, public engine::Tappable {
 public:
  engine::Ref<engine::Image> image;
  std::shared_ptr<const engine::Sprite> activeSprite;
  std::shared_ptr<const engine::Sprite> inactiveSprite;
  int order = 0;  // 1-based position in the column, from the bottom
  bool isActive = false;
  engine::Ref<engine::Component> barColumn;  // the InteractiveTouchBarsColumn of its parent
  engine::Ref<engine::AudioSource> clickSound;

  static engine::FieldList<InteractiveTouchBarsItem> ContentFields();
  engine::UiEvent HandledUiEvents() const override;

  /// On: `isActive` and the active sprite.
  void ActivateBar();
  /// Off: the inactive sprite.
  void DeactivateBar();

 protected:
  void OnStart() override;
  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerEnter(const engine::PointerEvent& event) override;
  void OnPointerExit(const engine::PointerEvent& event) override;

 private:
  InteractiveTouchBarsColumn* Column() const;
  void SetColumnHere();
  void PlayClick();
};

}  // namespace IntTouchBars
