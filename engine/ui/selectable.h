#pragma once

#include <memory>

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/sprite_state.h"

namespace engine {

/// How a control shows its state on its target graphic.
enum class SelectableTransition { None, ColorTint, SpriteSwap };
inline EnumNames ContentEnumNames(SelectableTransition) {
  return {{"None", SelectableTransition::None},
          {"ColorTint", SelectableTransition::ColorTint},
          {"SpriteSwap", SelectableTransition::SpriteSwap}};
}

enum class SelectableState { Normal, Highlighted, Pressed, Disabled };

/// A control the pointer can press (button, slider). It is pressable while it is live,
/// `interactable` is set and the canvas groups above it allow interaction. With a sprite swap,
/// its target graphic (an image; without one, the graphic on its own object) shows the state's
/// sprite: the disabled sprite while not pressable, the pressed sprite while held, the
/// highlighted sprite while the pointer is over it, and the image's own sprite otherwise or when
/// the state has none. The state is shown at once when it changes through these methods or the
/// pointer, and at the end of every frame.
class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  SelectableTransition transition = SelectableTransition::SpriteSwap;
  Ref<Graphic> targetGraphic;
  SpriteState spriteState;

  bool IsPressable() const;
  void SetInteractable(bool value);
  void SetTargetGraphic(Ref<Graphic> graphic);
  void SetSpriteState(const SpriteState& state);
  SelectableState CurrentState() const;
  /// Shows the current state on the target graphic.
  void ShowState();
  /// `targetGraphic`, or the first graphic on the control's own object when that is none.
  Graphic* ShownGraphic() const;

  UiEvent HandledUiEvents() const override;

  static FieldList<Selectable> ContentFields();

 protected:
  void OnEnable() override { ShowState(); }
  void OnDisable() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;

 private:
  bool m_held = false;
  bool m_hovered = false;
  Ref<Graphic> m_shownOn;  // the graphic the last sprite swap went to
};

}  // namespace engine
