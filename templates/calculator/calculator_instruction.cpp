/*
 * Ties the pressed look of an instruction button to its sound: the press starts the sound and uses
 * the returned length as the time until the look is hidden.
 */
#include "templates/calculator/calculator_instruction.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "templates/calculator/calculator_stage_attribute.h"

namespace calculator {

void CalculatorInstruction::OnStart() {
  const engine::Ref<engine::SceneObject> parent = Object().Parent();
  // The stage is taken from the direct parent, so the button must sit immediately below the stage
  // object.
  if (parent) stage = parent->GetComponent<CalculatorStageAttribute>();
  activeButton = Object().ChildAt(0);
  activeButton->SetActive(false);
  // The listener holds a reference that it tests on each press, because the component may be gone
  // by then.
  const engine::Ref<CalculatorInstruction> self(this);
  Object().GetComponent<engine::Button>()->AddListener([self] {
    if (self) self->ButtonEvent();
  });
}

void CalculatorInstruction::ButtonEvent() {
  activeButton->SetActive(true);
  const float length = stage->PlayInstructionAudio();
  StartRoutine(HidePressedAfter(length));
}

engine::Routine CalculatorInstruction::HidePressedAfter(double seconds) {
  co_await engine::WaitSeconds(seconds);
  if (activeButton) activeButton->SetActive(false);
}

}  // namespace calculator
