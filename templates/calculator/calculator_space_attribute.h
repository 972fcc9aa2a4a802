#pragma once

#include <memory>
#include <string>

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "templates/calculator/calculator_game_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace calculator {


/// One answer space: a button with the children "SpaceText" (what was typed) and "Image" (the
/// normal look), whose children "ActiveImage", "ResponseCorrect" and "ResponseWrong" are the
/// selected look and the two result marks. Looks are switched by the images' enabled flags.
class CalculatorSpaceAttribute : public engine::Component {
 public:
  int spaceTextLength = 0;  // the most characters the space accepts
  int value = 0;            // the expected answer
  bool isSelected = false;
  engine::Ref<CalculatorGameManager> gameManager;

  static engine::FieldList<CalculatorSpaceAttribute> ContentFields();

  /// The space's press: selects it (keypad presses write into it), or unselects it when it was
  /// selected (presses still write into it until another space is selected).
  void SelectSpace();
  /// The active look while the space holds text, else the normal look.
  void ChangeSpaceImage();

  /// What was typed; throws when the space has no "SpaceText" label.
  std::string& Typed() const;
  /// Hides the normal and selected looks and shows the result mark.
  void ShowResult(bool correct);
  /// Empties the space and shows the normal look, unselected.
  void Reload();

 protected:
  void OnStart() override;
  /// Unselects the space once another space has been selected.
  void OnFrame() override;

 private:
  engine::Ref<engine::Text> m_spaceText;
  engine::Ref<engine::Image> m_image;
  engine::Ref<engine::Image> m_activeImage;
  engine::Ref<engine::Image> m_responseCorrect;
  engine::Ref<engine::Image> m_responseWrong;
  bool m_ready = false;
};

}  // namespace calculator
