#pragma once

#include <optional>
#include <string>

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/ui/held_control.h"
#include "engine/ui/pointer_handler.h"

namespace roulette {

/// Class-wide state of the roulette wheels.
struct RouletteWheelState {
  std::string activeRoulette;  // object name of the wheel last pressed
};

/// A wheel: a strip of items dragged by the scroll view on its object behind a fixed window, the
/// wheel's own 2D collider. The item that last entered the window while this wheel was the one
/// pressed is its current item.
class RouletteV2Logic : public engine::Component, public engine::PointerHandler, public engine::Turnable {
 public:
  std::string correctItem;  // object name of the wheel's correct item
  bool isAnswerCorrectLock = false;
  engine::Ref<engine::SceneObject> currentActiveItem;
  bool isCorrectAnswer = false;

  static engine::FieldList<RouletteV2Logic> ContentFields();
  /// A press anywhere on the wheel (its strip included) makes it the active wheel.
  engine::UiEvent HandledUiEvents() const override { return engine::UiEvent::Down; }

  /// The object name of the wheel pressed last, shared by all wheels of the world.
  std::string& activeRoulette() const;
  /// The wheel's scroll view on or off; throws `MissingReferenceError` without one.
  void SetScrollEnabled(bool enabled);
  /// One item of the strip, while the scroll view is on.
  std::optional<engine::Vec2> TurnStep(engine::World& world) const override;

 protected:
  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnContactBegin(engine::SceneObject& other) override;
  void OnContactEnd(engine::SceneObject& other) override;
};

}  // namespace roulette
