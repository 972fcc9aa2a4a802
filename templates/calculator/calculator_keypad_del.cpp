/*
 * Shortens the text of the selected answer space by one character per press, editing it in place
 * through the reference that Typed returns.
 */
#include "templates/calculator/calculator_keypad_del.h"

#include <string>

#include "templates/calculator/calculator_game_manager.h"
#include "templates/calculator/calculator_space_attribute.h"
#include "templates/calculator/key_binding.h"

namespace calculator {

void CalculatorKeypadDel::OnStart() {
  gameManager = FindCalculatorGameManager(GetWorld());
  m_look = KeyPressLook::Of(Object());
  activaImage = m_look.pressed;
  BindPress(*this, &CalculatorKeypadDel::DeleteCharacter);
}

void CalculatorKeypadDel::DeleteCharacter() {
  m_look.Press(*this);
  // The look has already reacted, so a press without a selected space is visible but changes
  // nothing.
  if (!gameManager || !gameManager->spaceSelected) return;
  const engine::Ref<CalculatorSpaceAttribute> space = gameManager->spaceSelected->GetComponent<CalculatorSpaceAttribute>();
  if (!space) return;
  std::string& typed = space->Typed();
  // Calling pop_back on an empty string is undefined, hence the test.
  if (!typed.empty()) typed.pop_back();
}

}  // namespace calculator
