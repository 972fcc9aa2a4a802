/*
 * Validates a loaded calculator scene without playing it and adds what it finds to the issue list.
 * The entry function first collects the keys, because the texts they type decide whether an answer
 * can be entered. The walk then goes from the stages to their exercises and on to the answer
 * spaces, each level calling the next. A problem in one object is reported and its siblings are
 * still checked, so a single run can list many problems.
 */
#include "templates/calculator/calculator_contract.h"

#include <map>
#include <set>
#include <string>

#include "engine/content/content_loader.h"
#include "engine/core/text_format.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "templates/calculator/calculator_answer_checker.h"
#include "templates/calculator/calculator_exercise_completion.h"
#include "templates/calculator/calculator_game_manager.h"
#include "templates/calculator/calculator_keypad_del.h"
#include "templates/calculator/calculator_keypad_logic.h"
#include "templates/calculator/calculator_space_attribute.h"
#include "templates/calculator/calculator_stage_attribute.h"
#include "templates/calculator/contract_checker.h"

namespace calculator {

namespace {

// Holds the rules for each kind of object, one method per kind. Reporting and component lookup
// come from the base class; this class adds the set of key texts, which Space needs to judge an
// answer.
class CalculatorChecker : public ContractChecker {
 public:
  CalculatorChecker(std::string_view file, engine::ContentIssues& issues, std::set<std::string> keys)
      : ContractChecker(file, issues), m_keys(std::move(keys)) {}

  void Stages(const engine::SceneObject& stages) {
    // Collects the stages by number so that gaps can be looked for once all names are read. A
    // repeated number overwrites the earlier entry, but both stages have their contents checked.
    std::map<int, const engine::SceneObject*> numbered;
    for (const auto& stage : stages.Children()) {
      try {
        // The same parsing as in CalculatorGameManager::OnStart, which uses the number as the key
        // of its stage map: "Stage12" gives 12.
        numbered[engine::ParseInt32(engine::RemoveAll(stage->name, "Stage"))] = stage.Get();
      } catch (const engine::FormatError&) {
        Error(*stage, "a stage's name is \"Stage\" and its number; the game does not start with this one");
        continue;
      }
      Stage(*stage);
    }
    // The upper bound is the number of children, so both gaps and duplicates show up as a missing
    // number. Stage1, Stage2, Stage4 lacks Stage3, and so does Stage1, Stage2, Stage2. A stage
    // with an unreadable name still counts as a child and therefore also leaves a number unfilled.
    for (int number = 1; number <= stages.ChildCount(); ++number) {
      if (!numbered.count(number)) Error(stages, "has no Stage" + std::to_string(number) + ": stages are numbered from 1 without gaps");
    }
  }

  void Stage(const engine::SceneObject& stage) {
    if (Needs<CalculatorStageAttribute>(stage, "CalculatorStageAttribute (its sounds)")) {
      NeedsSounds(stage, 4, "instruction, winner, loser, optional");
    }
    bool any = false;
    // A stage may have several children named "Exercise", and other children are skipped. The
    // submit button walks the stage in the same way, so the two loops must stay in step.
    for (const auto& group : stage.Children()) {
      if (group->name != "Exercise") continue;
      for (const auto& exercise : group->Children()) {
        any = true;
        Exercise(*exercise);
      }
    }
    if (!any) Error(stage, "has no exercise: its children named \"Exercise\" hold them");
  }

  void Exercise(const engine::SceneObject& exercise) {
    Needs<CalculatorAnswerChecker>(exercise, "CalculatorAnswerChecker");
    const engine::SceneObject* spaces = Child(exercise, "Space", "its answer spaces");
    if (!spaces) return;
    if (spaces->ChildCount() == 0) Warning(*spaces, "holds no answer space, so the exercise is never finished");
    for (const auto& space : spaces->Children()) Space(*space);
  }

  void Space(const engine::SceneObject& space) {
    Needs<engine::Button>(space, "Button (it is selected by a press)");
    if (const engine::SceneObject* text = Child(space, "SpaceText", "what was typed")) Needs<engine::Text>(*text, "Text");
    // The three other looks are searched below "Image", not below the space itself, because
    // CalculatorSpaceAttribute::OnStart resolves them by paths such as "Image/ActiveImage" and
    // throws when one is absent.
    if (const engine::SceneObject* image = Child(space, "Image", "the normal look")) {
      Needs<engine::Image>(*image, "Image");
      for (const char* look : {"ActiveImage", "ResponseCorrect", "ResponseWrong"}) {
        if (const engine::SceneObject* child = Child(*image, look, "a look of the space")) Needs<engine::Image>(*child, "Image");
      }
    }
    const engine::Ref<CalculatorSpaceAttribute> attribute = space.GetComponent<CalculatorSpaceAttribute>();
    if (!attribute) {
      Error(space, "needs a CalculatorSpaceAttribute");
      return;
    }
    // The answer is judged as text because the typed text is compared that way. The value 120
    // needs three characters, so a spaceTextLength of 2 gives the first warning.
    const std::string answer = std::to_string(attribute->value);
    if (static_cast<int>(answer.size()) > attribute->spaceTextLength) {
      Warning(space, "the answer \"" + answer + "\" is longer than spaceTextLength " +
                         std::to_string(attribute->spaceTextLength) + ", so it cannot be typed");
    } else if (!Typeable(answer, m_keys)) {
      // Reached only when the length fits, so a space gets at most one of the two warnings. With
      // the keys 1 and 2 the answer 12 can be put together, while 13 cannot.
      Warning(space, "the answer \"" + answer + "\" cannot be typed with the keys (" + KeyList(m_keys) + ")");
    }
  }

  void Key(const engine::SceneObject& key) {
    Needs<engine::Button>(key, "Button");
    Needs<engine::Image>(key, "Image");
    // The child count is tested first so that ChildAt(0) is asked for only when there is a first
    // child. KeyPressLook shows this child while the key is pressed.
    if (key.ChildCount() == 0 || !key.ChildAt(0).GetComponent<engine::Image>()) {
      Error(key, "needs an Image on its first child (the pressed look)");
    }
  }

 private:
  // The decimal texts of the digit keys; as a set it holds a text once even when two keys type it.
  std::set<std::string> m_keys;
};

}  // namespace

void CheckCalculatorContract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues) {
  const engine::Scene& scene = *content.scene;
  const CalculatorGameManager* manager = ContractChecker::FindComponent<CalculatorGameManager>(scene);
  // Scenes of other games also reach this check, so a missing manager is no error here.
  if (!manager) return;
  const auto digits = ContractChecker::FindComponents<CalculatorKeypadLogic>(scene);
  const auto deletes = ContractChecker::FindComponents<CalculatorKeypadDel>(scene);
  const auto submits = ContractChecker::FindComponents<CalculatorExerciseCompletion>(scene);
  std::set<std::string> keys;
  // Uses the same conversion as CalculatorKeypadLogic::WriteToSpace, so the set holds exactly what
  // a press appends.
  for (const CalculatorKeypadLogic* key : digits) keys.insert(std::to_string(key->keypadValue));
  CalculatorChecker check(file, issues, keys);
  const engine::SceneObject& managerObject = manager->Object();
  if (managerObject.name != "GameManager") {
    check.Error(managerObject, "the CalculatorGameManager must be on the object named \"GameManager\" (the keys find it by that name)");
  }
  if (submits.empty()) check.Error(managerObject, "the scene has no CalculatorExerciseCompletion, so no answer can be submitted");
  for (const CalculatorKeypadLogic* key : digits) check.Key(key->Object());
  for (const CalculatorKeypadDel* key : deletes) check.Key(key->Object());
  for (const CalculatorExerciseCompletion* key : submits) check.Key(key->Object());
  // The stages come last, so problems with the manager and the keys are already reported when a
  // missing or empty container ends the check.
  const engine::SceneObject* stages = ContractChecker::Find(scene, "Stage");
  if (!stages || stages->ChildCount() == 0) {
    check.Error(managerObject, "the scene needs an object \"Stage\" with the stages as its children");
    return;
  }
  check.Stages(*stages);
}

}  // namespace calculator
