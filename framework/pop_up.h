#pragma once

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace framework::popUp {

/// The panel with one button ("PopUpButton") that a template shows when a stage's time is up.
class PopUp : public engine::Component {
 public:
  engine::Ref<engine::Image> popUpImage;
  engine::Ref<engine::Image> buttonImage;
  engine::Ref<engine::Button> popUpButton;


  /// Takes the images and the button; the button's image shows its states.
  void InitializePopUp();
  void ShowPopUp();
  void HidePopUp();
};

}  // namespace framework::popUp
