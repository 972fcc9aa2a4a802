#pragma once

#include <string>

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/animator_state_listener.h"

namespace shooter {

class ShooterPlayer;

/// The hook of the hero's intro state (named `stateName` in its animator): leaving it lets the
/// hero shoot.
class ShooterPlayerIntroBehaviour : public engine::Component, public engine::AnimatorStateListener {
 public:
  engine::Ref<ShooterPlayer> playerTarget;  // set by the hero
  std::string stateName = "intro";

  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

  static engine::FieldList<ShooterPlayerIntroBehaviour> ContentFields();
};

}  // namespace shooter
