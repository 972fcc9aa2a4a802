/*
 * Runs one answer space: its selection, its typed text and the look that fits its state. The
 * label's text is the only store for the answer, so the keys, the checker and the reset all work
 * on what is displayed. Selection is shared through the game manager's spaceSelected; a space
 * learns that it was replaced by comparing that field with itself each frame.
 */
#include "templates/calculator/calculator_space_attribute.h"

#include "engine/core/engine_errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "templates/calculator/calculator_game_manager.h"
#include "templates/calculator/key_binding.h"

namespace calculator {

namespace {

// Finds a component by path below the space. A missing object and a missing component both end as
// an empty reference, so one error covers the two cases.
template <class T>
engine::Ref<T> Part(const engine::SceneObject& space, const std::string& path) {
  const engine::Ref<engine::SceneObject> object = space.FindPath(path);
  const engine::Ref<T> part = object ? object->GetComponent<T>() : engine::Ref<T>();
  if (!part) throw engine::MissingReferenceError("calculator: answer space " + space.Path() + " has no \"" + path + "\"");
  return part;
}

}  // namespace

engine::FieldList<CalculatorSpaceAttribute> CalculatorSpaceAttribute::ContentFields() {
  return {{"spaceTextLength", &CalculatorSpaceAttribute::spaceTextLength, "the most characters the space accepts"},
          {"value", &CalculatorSpaceAttribute::value, "the expected answer, compared as its decimal text"}};
}

void CalculatorSpaceAttribute::OnStart() {
  gameManager = FindCalculatorGameManager(GetWorld());
  const engine::SceneObject& space = Object();
  m_spaceText = Part<engine::Text>(space, "SpaceText");
  m_image = Part<engine::Image>(space, "Image");
  m_activeImage = Part<engine::Image>(space, "Image/ActiveImage");
  m_responseCorrect = Part<engine::Image>(space, "Image/ResponseCorrect");
  m_responseWrong = Part<engine::Image>(space, "Image/ResponseWrong");
  // Clears text and looks left over from the authored scene. The parts are all resolved first, so
  // a missing one throws before anything is changed.
  m_spaceText->text.clear();
  m_activeImage->SetEnabled(false);
  m_responseCorrect->SetEnabled(false);
  m_responseWrong->SetEnabled(false);
  const engine::Ref<CalculatorSpaceAttribute> self(this);
  if (const engine::Ref<engine::Button> button = space.GetComponent<engine::Button>()) {
    button->AddListener([self] {
      if (self) self->SelectSpace();
    });
  }
  // Set last, so OnFrame does nothing until the parts it switches are in place.
  m_ready = true;
}

void CalculatorSpaceAttribute::OnFrame() {
  if (!m_ready || !isSelected || !gameManager) return;
  // Another space's press overwrites the shared field without telling this one. When A is selected
  // and B is pressed, A sees the difference here on its next frame and drops its own flag.
  if (gameManager->spaceSelected.Get() == &Object()) return;
  isSelected = false;
  ChangeSpaceImage();
}

void CalculatorSpaceAttribute::SelectSpace() {
  if (isSelected) {
    isSelected = false;
    ChangeSpaceImage();
    return;
  }
  isSelected = true;
  // Must be set together with isSelected; otherwise OnFrame would find a different object here and
  // unselect the space again.
  gameManager->spaceSelected = engine::Ref<engine::SceneObject>(&Object());
  m_image->SetEnabled(false);
  m_activeImage->SetEnabled(true);
}

void CalculatorSpaceAttribute::ChangeSpaceImage() {
  const bool empty = m_spaceText->text.empty();
  m_image->SetEnabled(empty);
  m_activeImage->SetEnabled(!empty);
}

// Gives out the label's own string, so a key's edit shows without a further update step. The
// reference must not be kept longer than the label lives.
std::string& CalculatorSpaceAttribute::Typed() const { return m_spaceText->text; }

void CalculatorSpaceAttribute::ShowResult(bool correct) {
  m_image->SetEnabled(false);
  m_activeImage->SetEnabled(false);
  // The two marks get opposite values, so exactly one is enabled, also when a new result replaces
  // an earlier one.
  m_responseWrong->SetEnabled(!correct);
  m_responseCorrect->SetEnabled(correct);
}

void CalculatorSpaceAttribute::Reload() {
  // The manager's spaceSelected is left alone, so if this space was the last one selected, keypad
  // presses still go into it after the reset.
  isSelected = false;
  m_spaceText->text.clear();
  m_image->SetEnabled(true);
  m_activeImage->SetEnabled(false);
  m_responseWrong->SetEnabled(false);
  m_responseCorrect->SetEnabled(false);
}

}  // namespace calculator
