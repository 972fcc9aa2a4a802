/*
 * Plays a stage's spoken instruction from a button and shows the pressed look for as long as it
 * lasts. OnStart takes the sounds from the parent stage, hides the first child and connects the
 * button; each press then starts a routine that shows the child, waits and hides it again.
 */
#include "templates/roulette/roulette_instruction.h"

#include "engine/core/engine_errors.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "templates/roulette/roulette_stage_attribute.h"

namespace roulette {

// Makes ButtonEvent callable by name, next to the methods the base class offers.
const engine::MethodTable& RouletteInstruction::Methods() const {
  static const engine::MethodTable table(Component::Methods(),
                                         {{"ButtonEvent", engine::MethodTable::Bind(&RouletteInstruction::ButtonEvent)}});
  return table;
}

void RouletteInstruction::OnStart() {
  engine::SceneObject& self = Object();
  if (const engine::Ref<engine::SceneObject> parent = self.Parent()) stage = parent->GetComponent<RouletteStageAttribute>();
  if (self.ChildCount() == 0) throw engine::MissingReferenceError("instruction button " + self.name + " has no child");
  activeButton = self.Children()[0];
  activeButton->SetActive(false);
  if (const engine::Ref<engine::Button> button = GetComponent<engine::Button>()) {
    const engine::Ref<RouletteInstruction> instruction(this);
    button->AddListener([instruction] { instruction->ButtonEvent(); });
  }
}

void RouletteInstruction::ButtonEvent() { StartRoutine(ShowWhilePlaying()); }

engine::Routine RouletteInstruction::ShowWhilePlaying() {
  activeButton->SetActive(true);
  // Starting the sound returns the seconds to wait.
  co_await engine::WaitSeconds(stage->PlayInstructionAudio());
  activeButton->SetActive(false);
}

}  // namespace roulette
