/*
 * Shows lost hearts by letting the animator of a heart run, and whole ones by keeping it disabled.
 * `OnStart` collects the children that `ReduceHeart` later indexes, so no heart can be broken
 * before it has run; `ResetHeart` reads the children afresh.
 */
#include "templates/shooter/shooter_heart_system.h"

#include <string>

#include "engine/core/engine_errors.h"
#include "engine/core/scene_object.h"
#include "engine/render/animator.h"

namespace shooter {

namespace {

engine::Animator& AnimatorOf(const engine::SceneObject& heart) {
  const engine::Ref<engine::Animator> animator = heart.GetComponent<engine::Animator>();
  if (!animator) throw engine::MissingReferenceError("heart " + heart.Path() + " has no Animator");
  return *animator;
}

}  // namespace

void ShooterHeartSystem::OnStart() {
  hearts = Object().Children();
  for (const engine::Ref<engine::SceneObject>& heart : hearts) AnimatorOf(*heart).SetEnabled(false);
  Object().SetActive(false);
}

void ShooterHeartSystem::ReduceHeart(int heartNum) {
  // With three hearts the valid numbers are 0 to 2; an empty list refuses every number.
  if (heartNum < 0 || heartNum >= static_cast<int>(hearts.size())) {
    throw engine::IndexError("heart " + std::to_string(heartNum) + " is not one of the " + std::to_string(hearts.size()) +
                             " hearts of " + Object().Path());
  }
  AnimatorOf(*hearts[static_cast<std::size_t>(heartNum)]).SetEnabled(true);
}

void ShooterHeartSystem::ResetHeart() {
  for (const engine::Ref<engine::SceneObject>& heart : Object().Children()) {
    engine::Animator& animator = AnimatorOf(*heart);
    // The animator goes back to its entry state and is updated by zero seconds while still
    // enabled, so that the whole heart is posed before the animation stops.
    animator.Rebind();
    animator.Update(0);
    animator.SetEnabled(false);
  }
}

}  // namespace shooter
