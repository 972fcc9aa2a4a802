/*
 * Plays the stage's instruction sound when its object is pressed. OnStart picks one of two forms:
 * with a Button it adds a listener, otherwise it takes two sprites that the pointer handlers swap.
 * Both forms end in the StageAttribute found at start.
 */
#include "framework/instruction.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"

namespace framework::Instuction {

void Instruction::OnStart() {
  if (auto button = Object().GetComponent<engine::Button>()) {
    const engine::Ref<Instruction> self(*this);
    button->AddListener([self] { self->ButtonEvent(); });
  } else {
    frontImage = Object().GetComponent<engine::SpriteRenderer>();
    backImage = Object().ChildAt(0).GetComponent<engine::SpriteRenderer>();
    backImage->SetEnabled(false);
  }
  stageAttribute = Object().Parent()->GetComponent<StageAttribute>();
  // The control may sit one level deeper, so the grandparent is tried when the parent has no
  // StageAttribute.
  if (!stageAttribute) stageAttribute = Object().Parent()->Parent()->GetComponent<StageAttribute>();
}

void Instruction::ButtonEvent() { stageAttribute->PlayInstructionAudio(); }

void Instruction::OnPointerPress(const engine::PointerEvent&) {
  // Both references stay null in the button form, which skips the swap.
  if (frontImage && backImage) {
    GetWorld().Log().Info("Clicked");
    frontImage->SetEnabled(false);
    backImage->SetEnabled(true);
  }
  stageAttribute->PlayInstructionAudio();
}

void Instruction::OnPointerRelease(const engine::PointerEvent&) {
  if (frontImage && backImage) {
    frontImage->SetEnabled(true);
    backImage->SetEnabled(false);
  }
}

}  // namespace framework::Instuction
