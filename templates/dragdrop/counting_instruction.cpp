/*
 * Plays the stage's instruction on a press and swaps the button's sprite for its first child's
 * until the release.
 */
#include "templates/dragdrop/counting_instruction.h"

#include "engine/core/scene_object.h"
#include "templates/dragdrop/counting_stage_attribute.h"

void DragDropCountingInstruction::OnStart() {
  const engine::Ref<engine::SceneObject> stage = Object().Parent();
  // Only the direct parent is asked for the attribute, so the button must sit right below its
  // stage.
  stageAttribute = stage ? stage->GetComponent<DragDropCountingStageAttribute>() : engine::Ref<DragDropCountingStageAttribute>();
  frontImage = GetComponent<engine::SpriteRenderer>();
  backImage = Object().ChildAt(0).GetComponent<engine::SpriteRenderer>();
}

void DragDropCountingInstruction::OnPointerPress(const engine::PointerEvent&) {
  stageAttribute->PlayInstructionSound();
  frontImage->SetEnabled(false);
  backImage->SetEnabled(true);
}

void DragDropCountingInstruction::OnPointerRelease(const engine::PointerEvent&) {
  frontImage->SetEnabled(true);
  backImage->SetEnabled(false);
}
