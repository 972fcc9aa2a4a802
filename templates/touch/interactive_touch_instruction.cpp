/*
 * Plays the stage's instruction on a press and swaps the button's two pictures until the release,
 * using references looked up once at start.
 */
#include "templates/touch/interactive_touch_instruction.h"

#include "engine/core/scene_object.h"

namespace IntTouch {

void InteractiveTouchInstruction::OnStart() {
  // The stage attribute is looked for on the direct parent only, so the button must sit
  // immediately below its stage object.
  const engine::Ref<engine::SceneObject> stage = Object().Parent();
  stageAttribute = stage ? stage->GetComponent<InteractiveTouchStageAttribute>() : engine::Ref<InteractiveTouchStageAttribute>();
  frontImage = GetComponent<engine::SpriteRenderer>();
  backImage = Object().ChildCount() > 0 ? Object().ChildAt(0).GetComponent<engine::SpriteRenderer>()
                                        : engine::Ref<engine::SpriteRenderer>();
  // Hidden from the start, so that exactly one picture shows before the first press.
  if (backImage) backImage->SetEnabled(false);
}

void InteractiveTouchInstruction::OnPointerPress(const engine::PointerEvent&) {
  stageAttribute->PlayInstructionSound();
  frontImage->SetEnabled(false);
  backImage->SetEnabled(true);
}

void InteractiveTouchInstruction::OnPointerRelease(const engine::PointerEvent&) {
  frontImage->SetEnabled(true);
  backImage->SetEnabled(false);
}

}  // namespace IntTouch
