#pragma once

#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/field.h"
#include "engine/render/animation_curve.h"

namespace engine {

/// Keyframed curves that an animator plays on the object it sits on and the objects below it. A
/// state of an animator plays the clip whose `name` is the state's clip; the clip's `length` is
/// then that state's length.
class AnimationClip final : public DataAsset {
 public:
  std::string name;
  float length = 1;  // seconds
  std::vector<AnimationCurveDef> curves;

  /// Keys out of time order, negative times, a sprite key without its sprite.
  void Prepare(std::vector<std::string>& faults) override;

  static FieldList<AnimationClip> ContentFields();
};

}  // namespace engine
