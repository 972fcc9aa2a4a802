/*
 * Gives an answer space its looks and its reaction to clicks. OnStart gathers the parts, and a
 * missing label or image throws there rather than at a later click. A click passes the space to
 * its exercise, which opens the calculator; what is typed goes through Typed straight into the
 * label.
 */
#include "templates/calculator/calculator_v2_space_attribute.h"

#include "engine/core/engine_errors.h"
#include "engine/core/scene_object.h"

namespace calculatorV2 {

namespace {

// A missing child and a child without a T end in the same error, so the returned reference is
// never null.
template <class T>
engine::Ref<T> Part(const engine::SceneObject& space, const char* name) {
  const engine::Ref<engine::SceneObject> object = space.FindChild(name);
  const engine::Ref<T> part = object ? object->GetComponent<T>() : engine::Ref<T>();
  if (!part) throw engine::MissingReferenceError("calculator v2: answer space " + space.Path() + " has no \"" + name + "\"");
  return part;
}

}  // namespace

engine::FieldList<CalculatorV2SpaceAttribute> CalculatorV2SpaceAttribute::ContentFields() {
  return {{"maxDigits", &CalculatorV2SpaceAttribute::maxDigits, "the most characters the space accepts"},
          {"absoluteAnswerValue", &CalculatorV2SpaceAttribute::absoluteAnswerValue,
           "the expected text when the exercise is not arithmetic"}};
}

void CalculatorV2SpaceAttribute::OnStart() {
  const engine::SceneObject& space = Object();
  spaceText = Part<engine::Text>(space, "SpaceText");
  activeImage = Part<engine::Image>(space, "ActiveImage");
  correctImage = Part<engine::Image>(space, "CorrectImage");
  wrongImage = Part<engine::Image>(space, "WrongImage");
  if (const engine::Ref<engine::SceneObject> parent = space.Parent()) spaceCont = parent->GetComponent<CalculatorV2Exercise>();
  // Must follow the three image lookups, because SetImage uses them without a check.
  SetImage(false, false, false);
  clickAudio = space.GetComponent<engine::AudioSource>();
}

void CalculatorV2SpaceAttribute::SetImage(bool isActive, bool isCorrect, bool isWrong) {
  activeImage->SetEnabled(isActive);
  correctImage->SetEnabled(isCorrect);
  wrongImage->SetEnabled(isWrong);
}

// Refers to the label's own string, so appending to it changes the label and there is no second
// copy to keep in step.
std::string& CalculatorV2SpaceAttribute::Typed() const { return spaceText->text; }

void CalculatorV2SpaceAttribute::OnPointerClick(const engine::PointerEvent&) {
  if (alreadyCorrect) return;
  CalculatorV2Exercise& exercise = *spaceCont;
  if (clickAudio) clickAudio->Play();
  exercise.Object().SetAsLastSibling();
  exercise.ShowCalculator(Object());
  // Also takes away a wrong mark left from an earlier answer.
  SetImage(true, false, false);
}

}  // namespace calculatorV2
