/*
 * Swaps an instruction button between its two looks and has its stage play the instruction. The
 * references are gathered at start from the parent, the object itself and its first child. A press
 * goes to the stage first and then changes the look; a release only changes the look back and
 * leaves the sound alone.
 */
#include "templates/dragdrop/drag_drop_puzzle_instruction.h"

#include "engine/core/engine_errors.h"
#include "engine/core/scene_object.h"
#include "templates/dragdrop/drag_drop_puzzle_stage_attribute.h"

namespace DragDropPuzzle {

void DragDropPuzzleInstruction::OnStart() {
  const engine::Ref<engine::SceneObject> stage = Object().Parent();
  m_stageAttribute = stage ? engine::Ref<engine::Component>(stage->GetComponent<DragDropPuzzleStageAttribute>())
                           : engine::Ref<engine::Component>();
  m_frontImage = GetComponent<engine::SpriteRenderer>();
  if (Object().ChildCount() > 0) m_backImage = Object().ChildAt(0).GetComponent<engine::SpriteRenderer>();
}

void DragDropPuzzleInstruction::ShowPressed(bool pressed) {
  m_frontImage->SetEnabled(!pressed);
  m_backImage->SetEnabled(pressed);
}

void DragDropPuzzleInstruction::OnPointerPress(const engine::PointerEvent&) {
  auto* stage = dynamic_cast<DragDropPuzzleStageAttribute*>(m_stageAttribute.Get());
  // A missing stage is reported at the first press, not at start, and before either look has
  // changed.
  if (!stage) throw engine::MissingReferenceError("the instruction '" + Object().Path() + "' is not on a stage");
  stage->PlayInstructionSound();
  ShowPressed(true);
}

void DragDropPuzzleInstruction::OnPointerRelease(const engine::PointerEvent&) { ShowPressed(false); }

}  // namespace DragDropPuzzle
