/*
 * Pins an object to a skeleton's bone in world x and y, without taking on the bone's rotation or
 * scale.
 */
#include "engine/render/bone_follower.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace engine {

FieldList<BoneFollower> BoneFollower::ContentFields() {
  return {{"skeleton", &BoneFollower::skeleton}, {"boneName", &BoneFollower::boneName}};
}

bool BoneFollower::Follow() {
  const SkeletonAnimation* followed = skeleton.Get();
  // A null skeleton and an unresolved bone both become nullopt, so one test covers them.
  const std::optional<Vec3> bone = followed ? followed->BoneWorldPosition(boneName) : std::nullopt;
  if (!bone) return false;
  Transform& transform = Object().transform;
  transform.SetPosition({bone->x, bone->y, transform.Position().z});
  return true;
}

}  // namespace engine
