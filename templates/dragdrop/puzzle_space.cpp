/*
 * Holds a space's accept rule and its filled flag, which PuzzleItem consults on release, sets
 * through CheckSpaceCompletion and clears when the piece is lifted.
 */
#include "templates/dragdrop/puzzle_space.h"

#include <algorithm>

#include "engine/physics/rigid_body_2d.h"

namespace DragAndDropPuzzle {

engine::FieldList<PuzzleSpace> PuzzleSpace::ContentFields() {
  return {{"AlowedItem", &PuzzleSpace::AlowedItem, "item types the space accepts; empty accepts every type"}};
}

void PuzzleSpace::OnStart() {
  GetComponent<engine::RigidBody2D>()->SetRotation(0);
  AudioSourceComponent = GetComponent<engine::AudioSource>();
}

bool PuzzleSpace::Accepts(const std::string& itemType) const {
  return AlowedItem.empty() || std::find(AlowedItem.begin(), AlowedItem.end(), itemType) != AlowedItem.end();
}

float PuzzleSpace::CheckSpaceCompletion() {
  HasDone = true;
  // PuzzleItem::Place waits this long before it asks whether the stage is won.
  return PlaySpaceAudio();
}

void PuzzleSpace::ReloadSpaceState() { HasDone = false; }

}  // namespace DragAndDropPuzzle
