#pragma once

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/ui/button.h"

namespace launcher::buttons {

/// The overlay's instruction button: replays the active stage's instruction sound, which the game
/// manager hands over at every stage (hiding the stage's own instruction button).
class InstructionButton : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::Button> buttonComponent;


  /// Takes over the stage's instruction sound and its words, hides the stage's button and plays it.
  void ReplaceInstructionButton(std::shared_ptr<const engine::AudioClip> clip, engine::Ref<engine::SceneObject> originalButton,
                                std::string caption = {});

 protected:
  void OnEnable() override;

 private:
  void InstructionOnClick();
};

}  // namespace launcher::buttons
