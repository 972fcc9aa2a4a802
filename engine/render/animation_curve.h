#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/field.h"
#include "engine/content/sprite.h"

namespace engine {

/// How a curve moves between two keys: it holds the earlier key's value, goes straight, or
/// follows a cubic Hermite segment through the keys' tangents.
enum class CurveInterpolation { Constant, Linear, Cubic };
inline EnumNames ContentEnumNames(CurveInterpolation) {
  return {{"Constant", CurveInterpolation::Constant},
          {"Linear", CurveInterpolation::Linear},
          {"Cubic", CurveInterpolation::Cubic}};
}

struct Keyframe {
  float time = 0;        // seconds into the clip
  float value = 0;
  float inTangent = 0;   // value per second arriving at the key (cubic only)
  float outTangent = 0;  // value per second leaving the key (cubic only)

  static FieldList<Keyframe> ContentFields() {
    return {{"time", &Keyframe::time, "seconds"},
            {"value", &Keyframe::value},
            {"inTangent", &Keyframe::inTangent, "per second"},
            {"outTangent", &Keyframe::outTangent, "per second"}};
  }
};

/// One animated number of one object: `path` below the animated object ("" for the object
/// itself), `property` such as "localPosition.x" or "color.a" (see docs/ui-and-media.md). For
/// "sprite" each key's value is an index into `sprites` and the curve is always constant.
struct AnimationCurveDef {
  std::string path;
  std::string property;
  CurveInterpolation interpolation = CurveInterpolation::Linear;
  std::vector<Keyframe> keys;  // by time
  std::vector<std::shared_ptr<const Sprite>> sprites;

  /// The value at `time`: the first key's before it, the last key's after it; 0 without keys.
  float Sample(float time) const;

  static FieldList<AnimationCurveDef> ContentFields() {
    return {{"path", &AnimationCurveDef::path, "below the animated object; empty: itself"},
            {"property", &AnimationCurveDef::property},
            {"interpolation", &AnimationCurveDef::interpolation},
            {"keys", &AnimationCurveDef::keys},
            {"sprites", &AnimationCurveDef::sprites, "for property sprite: the pictures keys pick"}};
  }
};

}  // namespace engine
