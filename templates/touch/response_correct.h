#pragma once

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/input/tappable.h"
#include "templates/touch/item_pictures.h"

namespace IntTouch {

/// A right item of the first tapping game: pressed, it shows its chosen picture for the rest of
/// the stage (unless a wrong item un-chooses it); the last right item of a stage moves the game
/// on after its sound and removes its stage.
class ResponseCorrect : public engine::Component, public engine::Tappable {
 public:
  engine::Vec3 itemActiveSize{1, 1, 1};  // the chosen picture's scale at the start

  ItemPictures pictures;
  engine::Ref<engine::Component> gameManager;  // the GameManagerInteractiveTouch of "GameManager"
  engine::Ref<engine::AudioSource> objectTrueSound;
  engine::Ref<engine::SceneObject> stage;  // two levels up

  static engine::FieldList<ResponseCorrect> ContentFields();

  /// Un-chosen: its picture shown, the chosen one hidden, both at `itemActiveSize`, pressable.
  void ShowInitialState() { pictures.Reset(itemActiveSize); }

 protected:
  void OnStart() override;
  void OnPointerPress(const engine::PointerEvent& event) override;

 private:
  engine::Routine NextStage();
};

}  // namespace IntTouch
