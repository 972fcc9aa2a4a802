/*
 * Judges one exercise by comparing the text typed in its answer spaces with their expected values,
 * and passes the verdict back to the same spaces as marks or as a reset. The list of spaces is
 * rebuilt from the scene on each call, so nothing is cached between a check and the marking that
 * follows it.
 */
#include "templates/calculator/calculator_answer_checker.h"

#include "engine/core/engine_errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/text_format.h"
#include "templates/calculator/calculator_space_attribute.h"

namespace calculator {

std::vector<engine::Ref<CalculatorSpaceAttribute>> CalculatorAnswerChecker::Spaces() const {
  const engine::Ref<engine::SceneObject> container = Object().FindChild("Space");
  if (!container) throw engine::MissingReferenceError("calculator: exercise " + Object().Path() + " has no child \"Space\"");
  std::vector<engine::Ref<CalculatorSpaceAttribute>> spaces;
  for (const auto& child : container->Children()) {
    const engine::Ref<CalculatorSpaceAttribute> space = child->GetComponent<CalculatorSpaceAttribute>();
    if (!space) throw engine::MissingReferenceError("calculator: " + child->Path() + " has no CalculatorSpaceAttribute");
    spaces.push_back(space);
  }
  return spaces;
}

std::string CalculatorAnswerChecker::CheckAnswerCompletion() const {
  bool right = true;
  for (const auto& space : Spaces()) {
    const std::string& typed = space->Typed();
    // Blanks are trimmed for this test alone; the comparison below uses the raw text, so " 7"
    // counts as finished but does not equal "7". An empty space ends the check even after a wrong
    // one: "13" typed for 12, followed by an empty space, gives "UNFINISHED".
    if (engine::Trim(typed).empty()) return unFinished;
    right = right && typed == std::to_string(space->value);
  }
  return right ? splendid : wrong;
}

void CalculatorAnswerChecker::UpdateSpaceColor(const std::string& state) {
  for (const auto& space : Spaces()) space->ShowResult(state == splendid);
}

void CalculatorAnswerChecker::ReloadSpace() {
  for (const auto& space : Spaces()) space->Reload();
}

}  // namespace calculator
