#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "templates/calculator/calculator_stage_attribute.h"

namespace calculator {


/// A stage's own instruction button: a press shows its first child (the pressed look), plays the
/// stage's instruction and hides the child again when the instruction ends.
class CalculatorInstruction : public engine::Component {
 public:
  engine::Ref<CalculatorStageAttribute> stage;
  engine::Ref<engine::SceneObject> activeButton;


  void ButtonEvent();

 protected:
  void OnStart() override;

 private:
  engine::Routine HidePressedAfter(double seconds);
};

}  // namespace calculator
