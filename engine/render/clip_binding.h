#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/animation_clip.h"

namespace engine {

class Component;
class LogStream;
class SceneObject;

/// The curves of one clip bound to the objects and values they drive below one object.
class ClipBinding {
 public:
  /// Binds each curve to the object at its path under `root` and to its value there: a
  /// transform value, the active flag, or the first component that names the property through
  /// `AnimatedProperties`. A curve whose object or value is missing is logged on `log` (after
  /// `where`) and left out.
  ClipBinding(std::shared_ptr<const AnimationClip> clip, SceneObject& root, LogStream& log, const std::string& where);

  const AnimationClip& Clip() const { return *m_clip; }
  /// Sets every bound value as it is at `time` seconds into the clip.
  void Apply(float time) const;
  /// Sets values part way from `from` at `fromTime` (weight 0) to this clip at `time` (weight
  /// 1). Numbers mix linearly; the active flag and sprites switch at weight 0.5; a value only one
  /// clip drives takes that clip's value.
  void ApplyBlended(float time, const ClipBinding& from, float fromTime, float weight) const;

 private:
  enum class Target { Active, Position, Euler, Scale, Component };
  struct Bound {
    const AnimationCurveDef* curve;
    Ref<SceneObject> object;
    Ref<Component> component;  // for Target::Component
    Target target;
    int index;  // the axis, or the component's property id

    bool IsDiscrete() const { return target == Target::Active || curve->property == "sprite"; }
    bool SameValue(const Bound& other) const;
  };

  static void Set(const Bound& bound, float value);

  std::shared_ptr<const AnimationClip> m_clip;
  std::vector<Bound> m_bound;
};

}  // namespace engine
