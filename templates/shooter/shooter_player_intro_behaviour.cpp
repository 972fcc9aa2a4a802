/*
 * Clears the hero's `disableShoot` when the animator leaves the state called `stateName`, ending
 * the block that `RunAnim` set; leaving other states changes nothing.
 */
#include "templates/shooter/shooter_player_intro_behaviour.h"

#include "templates/shooter/shooter_player.h"

namespace shooter {

engine::FieldList<ShooterPlayerIntroBehaviour> ShooterPlayerIntroBehaviour::ContentFields() {
  return {{"stateName", &ShooterPlayerIntroBehaviour::stateName, "the animator state it belongs to"}};
}

void ShooterPlayerIntroBehaviour::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo& state) {
  if (state.name == stateName) playerTarget->disableShoot = false;
}

}  // namespace shooter
