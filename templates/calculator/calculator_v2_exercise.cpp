/*
 * Opens the calculator for an answer space and judges what was typed there. OnStart must run
 * first, since it gathers the spaces, the game manager, the stage's sounds and the evaluator.
 * ShowCalculator links a new pop-up to this exercise, and the pop-up's answer key comes back
 * through CheckAnswer. Judging then sets the looks of the spaces, plays sounds, counts mistakes
 * and, after a right answer, asks the game manager whether the stage is won. The open calculator
 * is kept in the game manager, so exercises with the same manager share one slot.
 */
#include "templates/calculator/calculator_v2_exercise.h"

#include <stdexcept>

#include "engine/core/engine_errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/text_format.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "templates/calculator/calculator_v2_calculator_logic.h"
#include "templates/calculator/calculator_v2_space_attribute.h"

namespace calculatorV2 {

// Written by hand because the unique_ptr to the evaluator cannot be copied. A new member must be
// added to this list too, or copies will silently start with its default.
CalculatorV2Exercise::CalculatorV2Exercise(const CalculatorV2Exercise& other)
    : engine::Component(other),
      isArithmatic(other.isArithmatic),
      equations(other.equations),
      equationsResult(other.equationsResult),
      calculatorPrefab(other.calculatorPrefab),
      spaces(other.spaces),
      isCompleted(other.isCompleted),
      activeSpace(other.activeSpace),
      panel(other.panel),
      gameManager(other.gameManager),
      stageAttribute(other.stageAttribute) {}

// Only these four settings are content; the remaining members are filled while the game runs.
engine::FieldList<CalculatorV2Exercise> CalculatorV2Exercise::ContentFields() {
  return {{"isArithmatic", &CalculatorV2Exercise::isArithmatic, "judge the spaces together by evaluating `equations`"},
          {"equations", &CalculatorV2Exercise::equations, "the equation, with the spaces' object names as placeholders"},
          {"equationsResult", &CalculatorV2Exercise::equationsResult, "the value the equation must give, exactly"},
          {"calculatorPrefab", &CalculatorV2Exercise::calculatorPrefab, "the calculator pop-up"}};
}

void CalculatorV2Exercise::OnStart() {
  // This is a copy of the child list. ShowCalculator later moves the active space to the end of
  // its siblings, and `spaces` keeps the starting order, in which the names are replaced.
  spaces = Object().Children();
  if (const engine::Ref<engine::SceneObject> manager = GetWorld().Find("GameManager")) {
    gameManager = manager->GetComponent<CalculatorV2GameManager>();
  }
  const engine::Ref<engine::SceneObject> parent = Object().Parent();
  if (parent) {
    panel = parent->FindChild("Panel");
    if (panel) panel->SetActive(false);
  }
  m_mathEval = std::make_unique<expressions::MathEvaluator>();
  // The sounds sit two levels up: the exercise's parent holds the exercises and the shade, and
  // that parent's own parent is the stage.
  const engine::Ref<engine::SceneObject> stage = parent ? parent->Parent() : engine::Ref<engine::SceneObject>();
  if (stage) stageAttribute = stage->GetComponent<framework::StageAttribute>();
}

expressions::MathEvaluator& CalculatorV2Exercise::mathEval() const {
  if (!m_mathEval) throw engine::MissingReferenceError("calculator v2: " + Object().Path() + " has not started");
  return *m_mathEval;
}

CalculatorV2SpaceAttribute& CalculatorV2Exercise::SpaceOf(const engine::SceneObject& space) {
  const engine::Ref<CalculatorV2SpaceAttribute> attribute = space.GetComponent<CalculatorV2SpaceAttribute>();
  if (!attribute) throw engine::MissingReferenceError("calculator v2: " + space.Path() + " has no CalculatorV2SpaceAttribute");
  return *attribute;
}

void CalculatorV2Exercise::ShowCalculator(engine::SceneObject& newActiveSpace) {
  engine::World& world = GetWorld();
  CalculatorV2GameManager& manager = *gameManager;
  if (manager.calculator) {
    engine::SceneObject& old = *manager.calculator;
    if (const engine::Ref<CalculatorV2CalculatorLogic> logic = old.GetComponent<CalculatorV2CalculatorLogic>()) {
      // The old calculator may belong to another exercise, so its space is reached through the
      // exercise it was opened by and not through this one's `activeSpace`.
      if (logic->exercise && logic->exercise->activeSpace) {
        CalculatorV2SpaceAttribute& space = SpaceOf(*logic->exercise->activeSpace);
        if (!space.alreadyCorrect) space.SetImage(false, false, false);
      }
    }
    world.Destroy(old);
    manager.calculator = nullptr;
    if (panel) panel->SetActive(false);
  }
  activeSpace = engine::Ref<engine::SceneObject>(&newActiveSpace);
  if (panel && !panel->ActiveSelf()) panel->SetActive(true);
  newActiveSpace.SetAsLastSibling();
  if (!calculatorPrefab) throw engine::MissingReferenceError("calculator v2: " + Object().Path() + " has no calculatorPrefab");
  const engine::SceneObject& original = calculatorPrefab->Root();
  engine::SceneObject& copy = world.Instantiate(original, original.transform.Position(), {0, 0, 0}, &newActiveSpace);
  // Laid out under the space when it was enabled; it belongs where the template stands.
  copy.transform.SetPosition(original.transform.Position());
  if (const engine::Ref<engine::RectTransform> rect = copy.GetComponent<engine::RectTransform>()) rect->KeepOnScreen();
  copy.name = original.name;
  manager.calculator = engine::Ref<engine::SceneObject>(&copy);
  // OnEnable has run on the copy by now, so PopUpCalculator finds its animator. The exercise is
  // linked before the pop-up starts, as every command key dereferences it.
  CalculatorV2CalculatorLogic& logic = *copy.GetComponent<CalculatorV2CalculatorLogic>();
  logic.exercise = engine::Ref<CalculatorV2Exercise>(this);
  logic.PopUpCalculator();
}

void CalculatorV2Exercise::CheckAnswer() {
  if (isArithmatic) {
    CheckArithmetic();
  } else {
    CheckSpace();
  }
}

void CalculatorV2Exercise::CheckArithmetic() {
  std::string working = equations;
  for (const auto& object : spaces) {
    const engine::SceneObject& space = *object;
    const std::string& typed = SpaceOf(space).Typed();
    // One empty space makes the whole attempt wrong before anything is evaluated, so a half-filled
    // equation counts as a mistake and does not raise a parse error.
    if (typed.empty()) {
      EquationsResponse(false);
      return;
    }
    // With "SpaceA+SpaceB" and 2 and 3 typed, the text becomes "2+3". The test uses the authored
    // equation, so typed text is never taken for a name.
    if (engine::Contains(equations, space.name)) working = engine::ReplaceAll(working, space.name, typed);
  }
  double result = 0;
  try {
    result = mathEval().Evaluate(working);
  } catch (const std::exception& error) {
    throw std::runtime_error("calculator v2: the equation \"" + equations + "\" of " + Object().Path() + " read as \"" +
                             working + "\" does not evaluate: " + error.what());
  }
  // Exact on purpose: authored results are the evaluator's own doubles. NaN never matches.
  if (result != equationsResult) {
    EquationsResponse(false);
    return;
  }
  EquationsResponse(true);
  // Must follow EquationsResponse: HideCalculator clears the look of a space that is not yet
  // marked right, and by now all of them are.
  HideOpenCalculator();
  isCompleted = true;
  gameManager->CheckWinCondition();
}

void CalculatorV2Exercise::CheckSpace() {
  if (!activeSpace) return;
  CalculatorV2SpaceAttribute& space = SpaceOf(*activeSpace);
  // This compares text, not numbers: "05" does not match an expected "5". After a wrong answer the
  // calculator stays open for another try.
  if (space.absoluteAnswerValue != space.Typed()) {
    CountWrongAnswer();
    space.SetImage(false, false, true);
    stageAttribute->PlayWrongSound();
    return;
  }
  // Here hiding comes first. The space is not marked right yet, so HideCalculator clears its look;
  // the right look set afterwards therefore survives.
  HideOpenCalculator();
  space.SetImage(false, true, false);
  space.alreadyCorrect = true;
  stageAttribute->PlayCorrectSound();
  CheckExerciseCompletion();
  gameManager->CheckWinCondition();
}

void CalculatorV2Exercise::EquationsResponse(bool correct) {
  // Counted outside the loop, so one wrong equation is one mistake however many spaces it has.
  if (!correct) CountWrongAnswer();
  for (const auto& object : spaces) {
    CalculatorV2SpaceAttribute& space = SpaceOf(*object);
    space.SetImage(false, correct, !correct);
    if (correct) {
      space.alreadyCorrect = true;
      stageAttribute->PlayCorrectSound();
    } else {
      stageAttribute->PlayWrongSound();
    }
  }
}

// Only ever sets `isCompleted`; a space still open leaves the flag as it was.
void CalculatorV2Exercise::CheckExerciseCompletion() {
  for (const auto& object : spaces) {
    if (!SpaceOf(*object).alreadyCorrect) return;
  }
  isCompleted = true;
}

void CalculatorV2Exercise::CountWrongAnswer() {
  CalculatorV2GameManager& manager = *gameManager;
  manager.AddFalseCount();
  // The stage was not understood: without this every stage would reach the host as understood.
  manager.SetStageAssestmentToFalse();
}

void CalculatorV2Exercise::HideOpenCalculator() {
  // HideCalculator does not empty the manager's slot, so a calculator that was already closed is
  // still found here until ShowCalculator replaces it.
  if (!gameManager || !gameManager->calculator) return;
  if (const engine::Ref<CalculatorV2CalculatorLogic> logic = gameManager->calculator->GetComponent<CalculatorV2CalculatorLogic>()) {
    logic->HideCalculator();
  }
}

}  // namespace calculatorV2
