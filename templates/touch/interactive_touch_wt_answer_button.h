#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace intTouch_wt {

/// A stage's answer button: pressed, every selected item shows its answer picture and the game
/// manager judges the selection.
class InteractiveTouchWTAnswerButton : public engine::Component {
 public:
  engine::Ref<engine::Button> button;
  std::vector<engine::Ref<engine::SceneObject>> clickedItems;  // in selection order
  engine::Ref<engine::Component> gameManager;                 // the InteractiveTouchWTGameManager


 protected:
  void OnStart() override;

 private:
  void AnswerButtonOnClick();
};

}  // namespace intTouch_wt
