/*
 * Takes the aim off the hero's skeleton when its animator enters the idle state, by setting the
 * mix of two transform constraints to 0. Failures thrown on the way go to the world's log, so the
 * state change itself carries on.
 */
#include "templates/shooter/shooter_player_idle_behaviour.h"

#include <exception>
#include <string>

#include "engine/core/engine_errors.h"
#include "engine/core/log_stream.h"
#include "engine/core/world.h"
#include "templates/shooter/shooter_player.h"

namespace shooter {

engine::FieldList<ShooterPlayerIdleBehaviour> ShooterPlayerIdleBehaviour::ContentFields() {
  return {{"stateName", &ShooterPlayerIdleBehaviour::stateName, "the animator state it belongs to"}};
}

void ShooterPlayerIdleBehaviour::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& state) {
  if (state.name != stateName) return;
  try {
    engine::SkeletonAnimation& skeleton = *playerTarget->skeletonMecanim;
    // The constraints are handled one by one: if "body_target" is missing, "hand_target" has
    // already been relaxed when the error is logged.
    for (const char* constraint : {"hand_target", "body_target"}) {
      if (!skeleton.skeletonData || skeleton.skeletonData->FindTransformConstraint(constraint) < 0) {
        throw engine::MissingReferenceError(std::string("the hero's skeleton has no transform constraint '") + constraint + "'");
      }
      skeleton.SetTransformConstraintMix(constraint, 0);
    }
  } catch (const std::exception& failure) {
    GetWorld().Log().Error(failure.what());
  }
}

}  // namespace shooter
