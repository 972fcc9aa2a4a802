#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/tappable.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/text.h"
#include "templates/calculator/calculator_v2_exercise.h"

namespace calculatorV2 {

/// One answer space of an exercise: its children "SpaceText" (what was typed), "ActiveImage",
/// "CorrectImage" and "WrongImage" (its looks) and its own press sound. A click opens the
/// exercise's calculator for it, unless it was already judged right.
class CalculatorV2SpaceAttribute : public engine::Component, public engine::PointerHandler, public engine::Tappable {
 public:
  int maxDigits = 0;                // the most characters the space accepts
  std::string absoluteAnswerValue;  // the expected text when the exercise is not arithmetic
  bool alreadyCorrect = false;
  engine::Ref<engine::Text> spaceText;
  engine::Ref<engine::Image> activeImage;
  engine::Ref<engine::Image> correctImage;
  engine::Ref<engine::Image> wrongImage;
  engine::Ref<engine::AudioSource> clickAudio;
  engine::Ref<CalculatorV2Exercise> spaceCont;  // the exercise of its parent

  static engine::FieldList<CalculatorV2SpaceAttribute> ContentFields();
  engine::UiEvent HandledUiEvents() const override { return engine::UiEvent::Click; }

  /// Shows each of the three looks or hides it.
  void SetImage(bool isActive, bool isCorrect, bool isWrong);
  /// What was typed; throws when the space has no "SpaceText" label.
  std::string& Typed() const;

 protected:
  void OnStart() override;
  void OnPointerClick(const engine::PointerEvent& event) override;
};

}  // namespace calculatorV2
