/*
 * Plays the current instruction sound when the overlay button is pressed. OnEnable must have run
 * before ReplaceInstructionButton, as it finds the audio source that the latter fills and plays.
 */
#include "launcher/instruction_button.h"

namespace launcher::buttons {

void InstructionButton::OnEnable() {
  audioSource = Object().GetComponent<engine::AudioSource>();
  buttonComponent = Object().GetComponent<engine::Button>();
  const engine::Ref<InstructionButton> self(*this);
  buttonComponent->AddListener([self] { self->InstructionOnClick(); });
}

void InstructionButton::InstructionOnClick() { audioSource->Play(); }

void InstructionButton::ReplaceInstructionButton(std::shared_ptr<const engine::AudioClip> clip,
                                                 engine::Ref<engine::SceneObject> originalButton, std::string caption) {
  audioSource->clip = std::move(clip);
  audioSource->caption = std::move(caption);
  // Hides the stage's own button, so the overlay's button is the one left to replay the sound.
  originalButton->SetActive(false);
  audioSource->Play();
}

}  // namespace launcher::buttons
