#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace IntTouch {

/// A stage of the first tapping game; its object's first audio source is the stage's
/// instruction, played with the background music lowered.
class InteractiveTouchStageAttribute : public engine::Component {
 public:
  engine::Ref<engine::Component> gameManager;  // the GameManagerInteractiveTouch of "GameManager"


  /// Lowers the music and plays the instruction; the music comes back when it ends.
  void PlayInstructionSound();

 protected:
  void OnStart() override;

 private:
  engine::Routine VolumeInstruction(double length);
};

}  // namespace IntTouch
