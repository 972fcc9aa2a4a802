/*
 * Turns a click on a digit key into text in the exercise's active space. OnStart finds the
 * calculator logic above the key and registers the click; WriteToSpace then goes from the logic to
 * its exercise and on to the active space, and does nothing when no space is active.
 */
#include "templates/calculator/calculator_v2_keynum.h"

#include <string>

#include "engine/core/engine_errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "templates/calculator/calculator_v2_space_attribute.h"

namespace calculatorV2 {

engine::FieldList<CalculatorV2Keynum> CalculatorV2Keynum::ContentFields() {
  return {{"keypadValue", &CalculatorV2Keynum::keypadValue, "the number the key types"}};
}

void CalculatorV2Keynum::OnStart() {
  engine::Ref<engine::SceneObject> above(&Object());
  // The climb goes from key to "Keypad", "Container" and pop-up, and ends early with a null
  // reference if a parent is missing.
  for (int level = 0; level < 3 && above; ++level) above = above->Parent();
  if (above) calcLogic = above->GetComponent<CalculatorV2CalculatorLogic>();
  if (const engine::Ref<engine::SceneObject> manager = GetWorld().Find("GameManager")) {
    gameManager = manager->GetComponent<CalculatorV2GameManager>();
  }
  const engine::Ref<CalculatorV2Keynum> self(this);
  Object().GetComponent<engine::Button>()->AddListener([self] {
    if (self) self->WriteToSpace();
  });
}

void CalculatorV2Keynum::WriteToSpace() {
  CalculatorV2CalculatorLogic& logic = *calcLogic;
  const CalculatorV2Exercise& owner = *logic.exercise;
  if (!owner.activeSpace) return;
  CalculatorV2SpaceAttribute& space = CalculatorV2Exercise::SpaceOf(*owner.activeSpace);
  std::string& typed = space.Typed();
  // With maxDigits 3, "12" still takes a digit; at "123" the key only plays the limit sound.
  if (static_cast<int>(typed.size()) >= space.maxDigits) {
    logic.limitedSpaceAudio->Play();
    return;
  }
  typed += std::to_string(keypadValue);
  logic.PlayKeyAudio();
}

}  // namespace calculatorV2
