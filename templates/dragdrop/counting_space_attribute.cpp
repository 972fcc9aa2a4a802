/*
 * Keeps a running count for one space and shows it on a label behind a fixed prefix. Start-up
 * captures that prefix and looks up the stage on the parent object and the manager on
 * "GameManager"; each addition then goes through the stage's voice, the label and the manager's
 * win check, in that order.
 */
#include "templates/dragdrop/counting_space_attribute.h"

#include <stdexcept>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "templates/dragdrop/counting_game_manager.h"
#include "templates/dragdrop/counting_stage_attribute.h"

engine::FieldList<DragDropCountingSpaceAttribute> DragDropCountingSpaceAttribute::ContentFields() {
  return {{"WinStateValue", &DragDropCountingSpaceAttribute::WinStateValue, "the count at which the space is complete"},
          {"counterText", &DragDropCountingSpaceAttribute::counterText,
           "the label showing the count: its text, or nothing when it is \"0\", comes before the number"}};
}

void DragDropCountingSpaceAttribute::OnStart() {
  const engine::Ref<engine::SceneObject> stage = Object().Parent();
  stageAttribute = stage ? stage->GetComponent<DragDropCountingStageAttribute>() : engine::Ref<DragDropCountingStageAttribute>();
  // Must be read before InitTextCounter, which overwrites the label.
  initialText = counterText->text;
  InitTextCounter();
  const engine::Ref<engine::SceneObject> manager = GetWorld().Find("GameManager");
  gameManager = manager ? manager->GetComponent<DragDropCountingGameManager>() : engine::Ref<DragDropCountingGameManager>();
}

void DragDropCountingSpaceAttribute::InitTextCounter() {
  // "Apples: " shows "Apples: 0", whereas an authored "0" empties the prefix so that a count of 3
  // reads "3" and not "03".
  if (initialText != "0") {
    counterText->text = initialText + "0";
  } else {
    initialText.clear();
  }
}

void DragDropCountingSpaceAttribute::IncreaseScore(int scoreAddition) {
  // Signed overflow would be undefined behaviour, so it is detected and thrown before anything is
  // spoken or shown.
  if (__builtin_add_overflow(score, scoreAddition, &score)) {
    throw std::overflow_error("the count of '" + Object().Path() + "' leaves the range of int");
  }
  stageAttribute->PlayAudioCounter(score);
  counterText->text = initialText + std::to_string(score);
  gameManager->CheckWinState();
}

void DragDropCountingSpaceAttribute::ClearScore() {
  score = 0;
  InitTextCounter();
}
