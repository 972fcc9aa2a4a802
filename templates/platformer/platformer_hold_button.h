#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/held_control.h"
#include "engine/ui/pointer_handler.h"
#include "templates/platformer/platformer_items_controller.h"

namespace platformer {

/// What both move buttons share: the stage's walker, found when the button starts (the button
/// sits two levels below its stage), told to walk while the button is held.
class PlatformerHoldButton : public engine::Component, public engine::PointerHandler, public engine::Holdable {
 public:
  engine::Ref<PlatformerItemsController> controller;

  engine::UiEvent HandledUiEvents() const override { return engine::UiEvent::Down | engine::UiEvent::Up; }

 protected:
  /// Throws when the stage two levels up has no "PlatformerItems" with its controller.
  void OnStart() override;
  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;
  /// The controller's flag for this button's way.
  virtual bool& Moving(PlatformerItemsController& walker) const = 0;
};

}  // namespace platformer
