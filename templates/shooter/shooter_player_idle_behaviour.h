#pragma once

#include <string>

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/animator_state_listener.h"

namespace shooter {

class ShooterPlayer;

/// The hook of the hero's idle state (named `stateName` in its animator): entering it relaxes
/// the aim, the rotate mix of "hand_target" and "body_target" back to 0. A missing hero or
/// skeleton is logged, not raised.
class ShooterPlayerIdleBehaviour : public engine::Component, public engine::AnimatorStateListener {
 public:
  engine::Ref<ShooterPlayer> playerTarget;  // set by the hero
  std::string stateName = "idle";

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

  static engine::FieldList<ShooterPlayerIdleBehaviour> ContentFields();
};

}  // namespace shooter
