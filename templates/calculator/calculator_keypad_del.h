#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "templates/calculator/calculator_game_manager.h"
#include "engine/ui/image.h"
#include "templates/calculator/key_press_look.h"

namespace calculator {


/// The delete key: its press removes the last character of the selected space, if any.
class CalculatorKeypadDel : public engine::Component {
 public:
  engine::Ref<engine::Image> activaImage;  // the pressed look
  engine::Ref<CalculatorGameManager> gameManager;


  void DeleteCharacter();

 protected:
  void OnStart() override;

 private:
  KeyPressLook m_look;
};

}  // namespace calculator
