#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "templates/roulette/roulette_stage_attribute.h"

namespace roulette {

/// A stage's instruction button: a press shows its first child (the pressed look) while the
/// stage's instruction plays.
class RouletteInstruction : public engine::Component {
 public:
  engine::Ref<RouletteStageAttribute> stage;
  engine::Ref<engine::SceneObject> activeButton;

  const engine::MethodTable& Methods() const override;
  void ButtonEvent();

 protected:
  void OnStart() override;

 private:
  engine::Routine ShowWhilePlaying();
};

/// A marker component that scenes may carry on an endless strip; it has no behaviour.
class RouletteInfinite : public engine::Component {};

}  // namespace roulette
