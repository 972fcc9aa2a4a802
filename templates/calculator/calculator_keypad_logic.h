#pragma once

#include <memory>

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "templates/calculator/calculator_game_manager.h"
#include "engine/ui/image.h"
#include "templates/calculator/key_press_look.h"

namespace calculator {


/// A digit key: its press appends the decimal text of `keypadValue` to the selected space while
/// the space is shorter than its limit.
class CalculatorKeypadLogic : public engine::Component {
 public:
  int keypadValue = 0;
  engine::Ref<engine::Image> activaImage;  // the pressed look
  engine::Ref<CalculatorGameManager> gameManager;

  static engine::FieldList<CalculatorKeypadLogic> ContentFields();

  void WriteToSpace();

 protected:
  void OnStart() override;

 private:
  KeyPressLook m_look;
};

}  // namespace calculator
