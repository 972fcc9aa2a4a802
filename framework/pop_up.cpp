/*
 * Switches a panel and its "PopUpButton" child on and off together. Each method looks the child up
 * and dereferences it, so it must exist under that name; showing and hiding do not depend on
 * InitializePopUp.
 */
#include "framework/pop_up.h"

namespace framework::popUp {

void PopUp::InitializePopUp() {
  popUpImage = Object().GetComponent<engine::Image>();
  engine::SceneObject& child = *Object().FindChild("PopUpButton");
  popUpButton = child.GetComponent<engine::Button>();
  buttonImage = child.GetComponent<engine::Image>();
  popUpButton->targetGraphic = buttonImage;
}

void PopUp::ShowPopUp() {
  Object().SetActive(true);
  Object().FindChild("PopUpButton")->SetActive(true);
}

void PopUp::HidePopUp() {
  Object().SetActive(false);
  Object().FindChild("PopUpButton")->SetActive(false);
}

}  // namespace framework::popUp
