#pragma once

#include <memory>

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "templates/calculator/calculator_v2_calculator_logic.h"
#include "templates/calculator/calculator_v2_game_manager.h"

namespace calculatorV2 {

/// A digit key of the calculator pop-up (three levels below it: key, "Keypad", "Container").
class CalculatorV2Keynum : public engine::Component {
 public:
  int keypadValue = 0;
  engine::Ref<CalculatorV2CalculatorLogic> calcLogic;
  engine::Ref<CalculatorV2GameManager> gameManager;

  static engine::FieldList<CalculatorV2Keynum> ContentFields();

  /// Appends the digit to the active space, or plays the space-full sound when it holds
  /// `maxDigits` characters already.
  void WriteToSpace();

 protected:
  void OnStart() override;
};

}  // namespace calculatorV2
