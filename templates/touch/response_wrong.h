#pragma once

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/input/tappable.h"
#include "templates/touch/item_pictures.h"

namespace IntTouch {

/// A wrong item of the first tapping game: pressed, it shows its chosen picture for the length of
/// its sound, is one wrong answer and un-chooses the stage's right items. Without a sound it only
/// flips back at once.
class ResponseWrong : public engine::Component, public engine::Tappable {
 public:
  ItemPictures pictures;
  engine::Ref<engine::Component> gameManager;  // the GameManagerInteractiveTouch of "GameManager"
  engine::Ref<engine::AudioSource> objectFalseSound;


 protected:
  void OnStart() override;
  void OnPointerPress(const engine::PointerEvent& event) override;

 private:
  engine::Routine ActivateInitialState(double delay);

  engine::Vec3 m_itemActiveSize{1, 1, 1};
};

}  // namespace IntTouch
