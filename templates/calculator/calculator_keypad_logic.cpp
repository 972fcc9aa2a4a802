/*
 * Appends a key's number to the answer space that the game manager remembers as selected. Space
 * and key meet only through that shared field, so keys need no knowledge of the individual spaces.
 */
#include "templates/calculator/calculator_keypad_logic.h"

#include <string>

#include "templates/calculator/calculator_game_manager.h"
#include "templates/calculator/calculator_space_attribute.h"
#include "templates/calculator/key_binding.h"

namespace calculator {

engine::FieldList<CalculatorKeypadLogic> CalculatorKeypadLogic::ContentFields() {
  return {{"keypadValue", &CalculatorKeypadLogic::keypadValue, "the number the key types"}};
}

void CalculatorKeypadLogic::OnStart() {
  gameManager = FindCalculatorGameManager(GetWorld());
  m_look = KeyPressLook::Of(Object());
  activaImage = m_look.pressed;
  BindPress(*this, &CalculatorKeypadLogic::WriteToSpace);
}

void CalculatorKeypadLogic::WriteToSpace() {
  m_look.Press(*this);
  if (!gameManager || !gameManager->spaceSelected) return;
  const engine::Ref<CalculatorSpaceAttribute> space = gameManager->spaceSelected->GetComponent<CalculatorSpaceAttribute>();
  if (!space) return;
  std::string& typed = space->Typed();
  // The length is tested before appending. With a limit of 2, "1" and the key 5 give "15", and
  // later presses change nothing. The default limit of 0 accepts no text.
  if (static_cast<int>(typed.size()) < space->spaceTextLength) typed += std::to_string(keypadValue);
}

}  // namespace calculator
