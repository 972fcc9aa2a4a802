#pragma once

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "templates/touch/interactive_touch_v2_game_manager.h"

namespace IntTouchV2 {

/// One item of a touch stage: a button that, when pressed, adds its `value` to the counter,
/// sparkles, plays its sound and tells the game manager whether it was a right answer.
class InteractiveTouchV2Item : public engine::Component {
 public:
  static constexpr int particleAmount = 10;

  bool isCorrectItem = false;
  int value = 0;

  engine::Ref<engine::Button> itemButton;
  engine::Ref<engine::ParticleSystem> itemParticle;
  engine::Ref<engine::AudioSource> itemAudio;
  engine::Ref<InteractiveTouchV2GameManager> gameManagerScript;

  static engine::FieldList<InteractiveTouchV2Item> ContentFields();

 protected:
  void OnStart() override;

 private:
  void itemOnClick();
};

}  // namespace IntTouchV2
