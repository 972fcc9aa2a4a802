/*
 * Evaluates a curve by finding the two keys around a time, then holding, blending or following a
 * cubic between them. The binary search needs the keys sorted by time.
 */
#include "engine/render/animation_curve.h"

#include <algorithm>

namespace engine {

float AnimationCurveDef::Sample(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                      [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& k1 = *after;
  const Keyframe& k0 = *(after - 1);
  // Keys may share a time; the span test below avoids dividing by zero.
  const float span = k1.time - k0.time;
  if (interpolation == CurveInterpolation::Constant || property == "sprite" || span <= 0) return k0.value;
  const float s = (time - k0.time) / span;
  if (interpolation == CurveInterpolation::Linear) return k0.value + (k1.value - k0.value) * s;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Tangents are per second, so `span` scales them to the 0 to 1 range of `s`. At s = 0.5 both
  // values weigh 0.5 and the tangents 0.125 and -0.125.
  return (2 * s3 - 3 * s2 + 1) * k0.value + (s3 - 2 * s2 + s) * span * k0.outTangent + (-2 * s3 + 3 * s2) * k1.value +
         (s3 - s2) * span * k1.inTangent;
}

}  // namespace engine
