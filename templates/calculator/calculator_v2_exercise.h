#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/field.h"
#include "engine/content/object_template.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "expressions/math_evaluator.h"
#include "framework/stage_attribute.h"
#include "templates/calculator/calculator_v2_game_manager.h"

namespace calculatorV2 {

class CalculatorV2SpaceAttribute;

/// One exercise: every child is an answer space. In arithmetic mode the typed values replace the
/// spaces' names in `equations`, and the evaluated equation must equal `equationsResult`
/// exactly; otherwise each space's text must equal its own expected text.
class CalculatorV2Exercise : public engine::Component {
 public:
  bool isArithmatic = false;
  std::string equations;
  double equationsResult = 0;
  std::shared_ptr<const engine::ObjectTemplate> calculatorPrefab;
  std::vector<engine::Ref<engine::SceneObject>> spaces;
  bool isCompleted = false;
  engine::Ref<engine::SceneObject> activeSpace;
  engine::Ref<engine::SceneObject> panel;  // the shade beside the exercises
  engine::Ref<CalculatorV2GameManager> gameManager;
  engine::Ref<framework::StageAttribute> stageAttribute;

  CalculatorV2Exercise() = default;
  /// A copy takes the settings and makes its own evaluator when it starts.
  CalculatorV2Exercise(const CalculatorV2Exercise& other);

  static engine::FieldList<CalculatorV2Exercise> ContentFields();

  /// The evaluator of this exercise; throws before start.
  expressions::MathEvaluator& mathEval() const;

  /// Closes any open calculator (resetting its space's look unless it is right) and opens a copy
  /// of `calculatorPrefab` for `newActiveSpace`, placed under it.
  void ShowCalculator(engine::SceneObject& newActiveSpace);
  /// The answer key. Throws the evaluator's error for an equation that does not evaluate, with
  /// nothing counted or played.
  void CheckAnswer();
  /// Marks every space right, or counts one wrong answer and marks every space wrong.
  void EquationsResponse(bool correct);
  /// Complete once every space was judged right.
  void CheckExerciseCompletion();
  /// The space's component; throws for a child that has none.
  static CalculatorV2SpaceAttribute& SpaceOf(const engine::SceneObject& space);

 protected:
  void OnStart() override;

 private:
  void CheckArithmetic();
  void CheckSpace();
  void CountWrongAnswer();
  void HideOpenCalculator();

  std::unique_ptr<expressions::MathEvaluator> m_mathEval;
};

}  // namespace calculatorV2
