#pragma once

#include <memory>
#include <string>

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/skeleton_animation.h"

namespace engine {

/// Keeps its object on a bone of a skeleton: each frame its world position becomes the bone's
/// origin (its own z kept). Without the skeleton or the bone it stays where it is.
class BoneFollower final : public Component {
 public:
  Ref<SkeletonAnimation> skeleton;
  std::string boneName;

  /// Moves the object to the bone now; false when there is no skeleton or bone.
  bool Follow();

  static FieldList<BoneFollower> ContentFields();

 protected:
  void OnFrame() override { Follow(); }
};

}  // namespace engine
