/*
 * Plays a stage's instruction over lowered music: PlayInstructionSound starts the clip, and
 * VolumeInstruction waits out its length before asking the manager found in OnStart for normal
 * volume again.
 */
#include "templates/touch/interactive_touch_stage_attribute.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "templates/touch/game_manager_interactive_touch.h"

namespace IntTouch {

void InteractiveTouchStageAttribute::OnStart() {
  const engine::Ref<engine::SceneObject> manager = GetWorld().Find("GameManager");
  gameManager = manager ? engine::Ref<engine::Component>(manager->GetComponent<GameManagerInteractiveTouch>().Get())
                        : engine::Ref<engine::Component>();
}

void InteractiveTouchStageAttribute::PlayInstructionSound() {
  auto& manager = dynamic_cast<GameManagerInteractiveTouch&>(*gameManager);
  manager.LowerVolume();
  const engine::Ref<engine::AudioSource> instruction = GetComponent<engine::AudioSource>();
  if (!instruction || !instruction->clip) return;
  // Looping is switched off because the volume returns after one clip length, and a repeated
  // instruction would run on under full music.
  instruction->loop = false;
  instruction->Play();
  StartRoutine(VolumeInstruction(instruction->ClipLength()));
}

engine::Routine InteractiveTouchStageAttribute::VolumeInstruction(double length) {
  co_await engine::WaitSeconds(length);
  dynamic_cast<GameManagerInteractiveTouch&>(*gameManager).NormalVolume();
}

}  // namespace IntTouch
