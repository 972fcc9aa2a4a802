/*
 * Turns pointer events and settings into a state and shows it as an override sprite on an image.
 * The state itself is not stored: `CurrentState` derives it from the held and hovered flags and
 * from `IsPressable`, and the setters and pointer handlers end in `ShowState`. `m_shownOn`
 * remembers which graphic got the last override, so that it can be taken off again.
 */
#include "engine/ui/selectable.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace engine {

FieldList<Selectable> Selectable::ContentFields() {
  return {{"interactable", &Selectable::interactable, "can be pressed"},
          {"transition", &Selectable::transition},
          {"targetGraphic", &Selectable::targetGraphic, "the graphic that shows the state"},
          {"spriteState", &Selectable::spriteState}};
}

UiEvent Selectable::HandledUiEvents() const { return UiEvent::Down | UiEvent::Up | UiEvent::Enter | UiEvent::Exit; }

bool Selectable::IsPressable() const { return IsLive() && interactable && CanvasGroup::AllowsInteraction(Object()); }

void Selectable::SetInteractable(bool value) {
  interactable = value;
  ShowState();
}

void Selectable::SetTargetGraphic(Ref<Graphic> graphic) {
  // `m_shownOn` stays set here; `ShowState` drops it if the target really differs.
  if (m_shownOn && m_shownOn != graphic) {
    if (auto* image = dynamic_cast<Image*>(m_shownOn.Get())) image->SetOverrideSprite(nullptr);
  }
  targetGraphic = graphic;
  ShowState();
}

void Selectable::SetSpriteState(const SpriteState& state) {
  spriteState = state;
  ShowState();
}

SelectableState Selectable::CurrentState() const {
  // The order is the priority. A held control that stops being pressable shows Disabled, and
  // Pressed again if it becomes pressable before release.
  if (!IsPressable()) return SelectableState::Disabled;
  if (m_held) return SelectableState::Pressed;
  if (m_hovered) return SelectableState::Highlighted;
  return SelectableState::Normal;
}

Graphic* Selectable::ShownGraphic() const {
  if (targetGraphic) return targetGraphic.Get();
  return Object().GetComponent<Graphic>().Get();
}

void Selectable::ShowState() {
  Graphic* target = ShownGraphic();
  // `targetGraphic` is public and may have been changed without the setter, so the old image is
  // restored here as well.
  if (m_shownOn && m_shownOn.Get() != target) {
    if (auto* image = dynamic_cast<Image*>(m_shownOn.Get())) image->SetOverrideSprite(nullptr);
    m_shownOn.Reset();
  }
  auto* image = dynamic_cast<Image*>(target);
  if (!image) return;
  if (transition != SelectableTransition::SpriteSwap) {
    // Clears only an override that this control put there.
    if (m_shownOn) image->SetOverrideSprite(nullptr);
    m_shownOn.Reset();
    return;
  }
  std::shared_ptr<const Sprite> shown;
  switch (CurrentState()) {
    case SelectableState::Normal:
      break;
    case SelectableState::Highlighted:
      shown = spriteState.highlightedSprite;
      break;
    case SelectableState::Pressed:
      shown = spriteState.pressedSprite;
      break;
    case SelectableState::Disabled:
      shown = spriteState.disabledSprite;
      break;
  }
  image->SetOverrideSprite(std::move(shown));
  m_shownOn = Ref<Graphic>(image);
}

// Clearing the flags keeps a control disabled in mid-press from coming back as Pressed when
// `OnEnable` shows the state.
void Selectable::OnDisable() {
  // A control that is switched off leaves its image as the image itself says.
  m_held = m_hovered = false;
  if (auto* image = dynamic_cast<Image*>(m_shownOn.Get())) image->SetOverrideSprite(nullptr);
  m_shownOn.Reset();
}

// The flag is set even when the control is not pressable; `CurrentState` masks it.
void Selectable::OnPointerDown(const PointerEvent&) {
  m_held = true;
  ShowState();
}

void Selectable::OnPointerUp(const PointerEvent&) {
  m_held = false;
  ShowState();
}

void Selectable::OnPointerEnter(const PointerEvent&) {
  m_hovered = true;
  ShowState();
}

void Selectable::OnPointerExit(const PointerEvent&) {
  m_hovered = false;
  ShowState();
}

}  // namespace engine
