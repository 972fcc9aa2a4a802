/*
 * Validates a scene's calculator v2 content before it is played, reporting errors for what would
 * break the exercises and warnings for what is merely doubtful. The entry function looks for the
 * game manager, checks the objects the scene needs once, then passes each stage to one V2Checker.
 * The checker walks down from stage to exercise to answer space, and from the exercise to its
 * pop-up template. The keys found on the pop-up feed the check of the expected answers, and those
 * answers feed a trial run of the equation.
 */
#include "templates/calculator/calculator_v2_contract.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/content/content_loader.h"
#include "engine/core/text_format.h"
#include "engine/render/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "expressions/math_evaluator.h"
#include "framework/stage_attribute.h"
#include "templates/calculator/calculator_v2_calculator_logic.h"
#include "templates/calculator/calculator_v2_exercise.h"
#include "templates/calculator/calculator_v2_game_manager.h"
#include "templates/calculator/calculator_v2_keynum.h"
#include "templates/calculator/calculator_v2_space_attribute.h"
#include "templates/calculator/contract_checker.h"

namespace calculatorV2 {

namespace {

// Walks the stages and reports through the Error, Warning and Needs helpers of its base. One
// instance serves the whole scene, so that the pop-up results in `m_keysOf` are shared between
// stages.
class V2Checker : public calculator::ContractChecker {
 public:
  using ContractChecker::ContractChecker;

  void Stage(const engine::SceneObject& stage) {
    if (Needs<framework::StageAttribute>(stage, "StageAttribute (its sounds)")) {
      NeedsSounds(stage, 4, "instruction, winner, correct, wrong");
    }
    const engine::SceneObject* exercises = Child(stage, "Exercises", "the stage's exercises");
    if (!exercises) return;
    bool any = false;
    for (const auto& child : exercises->Children()) {
      // Children with other names are passed over, which lets the shade "Panel" stand beside the
      // exercises.
      if (!engine::Contains(child->name, "Exercise")) continue;
      any = true;
      Exercise(*child);
    }
    if (!any) Error(*exercises, "has no child whose name contains \"Exercise\", so the stage is won at once");
  }

  void Exercise(const engine::SceneObject& object) {
    const engine::Ref<CalculatorV2Exercise> exercise = object.GetComponent<CalculatorV2Exercise>();
    if (!exercise) {
      Error(object, "needs a CalculatorV2Exercise (its name contains \"Exercise\")");
      return;
    }
    if (object.ChildCount() == 0) Error(object, "has no answer space, so it can never be completed");
    std::vector<const CalculatorV2SpaceAttribute*> spaces;
    for (const auto& child : object.Children()) {
      if (const CalculatorV2SpaceAttribute* space = Space(*child)) spaces.push_back(space);
    }
    std::set<std::string> keys;
    if (!exercise->calculatorPrefab) {
      Error(object, "needs a calculatorPrefab, the calculator its spaces open");
    } else {
      keys = PopUp(*exercise->calculatorPrefab);
    }
    // A child without the attribute makes the list shorter than the child count, for example 2
    // against 3. The answers and the equation are then skipped, since a trial run lacking one
    // space would only add misleading messages.
    if (spaces.size() != static_cast<std::size_t>(object.ChildCount())) return;
    for (const CalculatorV2SpaceAttribute* space : spaces) Answer(*space, keys, exercise->isArithmatic);
    if (exercise->isArithmatic) Equation(*exercise, spaces);
  }

  // Reports on the label, the looks and the attribute independently, so one pass shows all that is
  // missing. The result is null only when the attribute is absent.
  const CalculatorV2SpaceAttribute* Space(const engine::SceneObject& space) {
    if (const engine::SceneObject* text = Child(space, "SpaceText", "what was typed")) Needs<engine::Text>(*text, "Text");
    for (const char* look : {"ActiveImage", "CorrectImage", "WrongImage"}) {
      if (const engine::SceneObject* child = Child(space, look, "a look of the space")) Needs<engine::Image>(*child, "Image");
    }
    const CalculatorV2SpaceAttribute* attribute = space.GetComponent<CalculatorV2SpaceAttribute>().Get();
    if (!attribute) Error(space, "needs a CalculatorV2SpaceAttribute (every child of an exercise is an answer space)");
    return attribute;
  }

  void Answer(const CalculatorV2SpaceAttribute& space, const std::set<std::string>& keys, bool arithmetic) {
    const std::string& answer = space.absoluteAnswerValue;
    if (answer.empty()) {
      // CheckSpace compares typed and expected text, so two empty texts match. Arithmetic mode
      // does not read this field when judging, hence no warning there.
      if (!arithmetic) Warning(space.Object(), "has no absoluteAnswerValue, so an empty space is taken as right");
      return;
    }
    // The size is cast to int so that the comparison is signed; a negative maxDigits would
    // otherwise turn into a huge limit. "125" with maxDigits 2 is reported here. The key test that
    // follows is skipped for an empty key set, because the missing prefab, keypad or digit keys
    // were already reported.
    if (static_cast<int>(answer.size()) > space.maxDigits) {
      Warning(space.Object(), "the answer \"" + answer + "\" is longer than maxDigits " + std::to_string(space.maxDigits) +
                                  ", so it cannot be typed");
    } else if (!keys.empty() && !Typeable(answer, keys)) {
      Warning(space.Object(), "the answer \"" + answer + "\" cannot be typed with the calculator's keys (" + KeyList(keys) + ")");
    }
  }

  // The equation is judged the way the answer key judges it, with the expected texts typed.
  void Equation(const CalculatorV2Exercise& exercise, const std::vector<const CalculatorV2SpaceAttribute*>& spaces) {
    // Builds the text in the same order of steps as CheckArithmetic: with "SpaceA+SpaceB" and the
    // expected texts 2 and 3, `working` goes from "2+SpaceB" to "2+3". A change to the
    // substitution there has to be repeated here.
    const engine::SceneObject& object = exercise.Object();
    std::string working = exercise.equations;
    bool allAnswers = true;
    for (const CalculatorV2SpaceAttribute* space : spaces) {
      const std::string& name = space->Object().name;
      // The name is sought in the original equation, not in `working`, so text put in for an
      // earlier space cannot count as a match. The `continue` also keeps an unused space without
      // an expected text from blocking the comparison of the result.
      if (!engine::Contains(exercise.equations, name)) {
        Warning(space->Object(), "its name \"" + name + "\" does not occur in the equation, so what is typed there is not judged");
        continue;
      }
      for (const CalculatorV2SpaceAttribute* other : spaces) {
        // Replacement works on plain substrings: filling in "Space1" with 4 would turn "Space10"
        // into "40". Two spaces with the same name contain each other, so both are reported.
        if (other != space && engine::Contains(other->Object().name, name)) {
          Warning(space->Object(), "its name \"" + name + "\" is part of \"" + other->Object().name +
                                       "\", so typed values replace each other in the equation");
        }
      }
      allAnswers = allAnswers && !space->absoluteAnswerValue.empty();
      // Without an expected text, 1 stands in: enough to learn whether the equation parses.
      working = engine::ReplaceAll(working, name, space->absoluteAnswerValue.empty() ? "1" : space->absoluteAnswerValue);
    }
    double result = 0;
    try {
      expressions::MathEvaluator evaluator;
      result = evaluator.Evaluate(working);
    } catch (const std::exception& error) {
      // The message shows the equation both as authored and after substitution, since the fault
      // may lie in either one.
      Error(object, "the equation \"" + exercise.equations + "\" read as \"" + working + "\" does not evaluate: " + error.what());
      return;
    }
    if (!allAnswers) {
      Warning(object, "give every space its expected text in absoluteAnswerValue so that validate can check that \"" +
                          exercise.equations + "\" gives " + engine::FormatDouble(exercise.equationsResult));
    } else if (result != exercise.equationsResult) {
      // Exact comparison means that a sum such as 0.1 + 0.2, which in doubles differs from 0.3, is
      // reported. A NaN result differs from everything and lands here as well.
      Error(object, "with the expected texts the equation \"" + working + "\" gives " + engine::FormatDouble(result) +
                        ", not equationsResult " + engine::FormatDouble(exercise.equationsResult) +
                        " (compared exactly), so the exercise cannot be completed");
    }
  }

  /// Checks the pop-up template, once however many exercises use it; the texts of its digit keys.
  std::set<std::string> PopUp(const engine::ObjectTemplate& popUpTemplate) {
    const auto checked = m_keysOf.find(&popUpTemplate);
    if (checked != m_keysOf.end()) return checked->second;
    // The entry is made before the checks run, so even a pop-up that fails early is remembered,
    // with an empty set, and its errors are not repeated for the next exercise. References into a
    // std::map stay valid when other entries are added.
    std::set<std::string>& keys = m_keysOf[&popUpTemplate];
    const engine::SceneObject& popUp = popUpTemplate.Root();
    Needs<CalculatorV2CalculatorLogic>(popUp, "CalculatorV2CalculatorLogic");
    Needs<engine::CanvasGroup>(popUp, "CanvasGroup (dragging lets pointers through it)");
    NeedsSounds(popUp, 3, "space full, and two key sounds");
    if (const engine::Animator* animator = popUp.GetComponent<engine::Animator>().Get()) {
      for (const char* trigger : {CalculatorV2CalculatorLogic::calcPopTrigger, CalculatorV2CalculatorLogic::calcHideTrigger}) {
        bool found = false;
        for (const auto& parameter : animator->parameters) found = found || parameter.name == trigger;
        if (!found) Error(popUp, std::string("the Animator needs the trigger \"") + trigger + "\"");
      }
      // A length of 0 is what PopUpCalculator would use as its delay, switching the animator off
      // without waiting. The calculator still opens, so this is only a warning.
      if (animator->ClipLength(CalculatorV2CalculatorLogic::popAnimName) <= 0) {
        Warning(popUp, std::string("the Animator has no clip \"") + CalculatorV2CalculatorLogic::popAnimName +
                           "\", so the pop-up can be dragged at once");
      }
    } else {
      Error(popUp, "needs an Animator (its pop-up and hide animations)");
    }
    const engine::Ref<engine::SceneObject> keypad = popUp.FindPath("Container/Keypad");
    if (!keypad) {
      Error(popUp, "needs \"Container/Keypad\" holding its keys");
      return keys;
    }
    for (const char* name : {"Close", "Answer", "Delete"}) {
      if (const engine::SceneObject* key = Child(*keypad, name, "a key of the calculator")) Needs<engine::Button>(*key, "Button");
    }
    for (const auto& child : keypad->Children()) {
      // A keypadValue of 7 is stored as the text "7", the form in which answers are compared.
      // Keypad children without a CalculatorV2Keynum, such as the command keys, add nothing, and
      // two keys with equal values count once.
      if (const engine::Ref<CalculatorV2Keynum> key = child->GetComponent<CalculatorV2Keynum>()) {
        Needs<engine::Button>(*child, "Button");
        keys.insert(std::to_string(key->keypadValue));
      }
    }
    if (keys.empty()) Error(*keypad, "has no digit key (CalculatorV2Keynum)");
    return keys;
  }

 private:
  // Keyed by the template's address, so exercises share an entry only when they point to the same
  // template object.
  std::map<const engine::ObjectTemplate*, std::set<std::string>> m_keysOf;
};

}  // namespace

// The errors about the manager, the backdrop and the canvas do not stop the check; only a missing
// or empty "Stage" does, as there is then nothing left to walk.
void CheckCalculatorV2Contract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues) {
  const engine::Scene& scene = *content.scene;
  const CalculatorV2GameManager* manager = calculator::ContractChecker::FindComponent<CalculatorV2GameManager>(scene);
  if (!manager) return;
  V2Checker check(file, issues);
  const engine::SceneObject& managerObject = manager->Object();
  // CalculatorV2Exercise::OnStart looks the manager up by this name and would otherwise be left
  // with an empty `gameManager`.
  if (managerObject.name != "GameManager") {
    check.Error(managerObject, "the CalculatorV2GameManager must be on the object named \"GameManager\" (exercises find it by that name)");
  }
  const engine::Ref<engine::SceneObject> parent = managerObject.Parent();
  if (!parent || !parent->FindChild("Background")) {
    check.Error(managerObject, "needs a sibling \"Background\" (the scene's backdrop)");
  }
  const engine::SceneObject* board = calculator::ContractChecker::Find(scene, "CalculatorV2");
  // At run time a missing canvas raises no error, because OnDrag falls back to a scale of 1, so it
  // is reported here.
  if (!board || !board->GetComponent<engine::Canvas>()) {
    check.Error(managerObject, "the scene needs an object \"CalculatorV2\" with a Canvas (it scales the calculator's drag)");
  }
  const engine::SceneObject* stages = calculator::ContractChecker::Find(scene, "Stage");
  if (!stages || stages->ChildCount() == 0) {
    check.Error(managerObject, "the scene needs an object \"Stage\" with the stages as its children");
    return;
  }
  for (const auto& stage : stages->Children()) check.Stage(*stage);
}

}  // namespace calculatorV2
