/*
 * Describes a clip's fields to the content system and repairs a clip in place, so that sampling
 * can rely on a finite length and on keys in time order. Faults are added to the list, not thrown,
 * and a curve with one bad key loses all its keys.
 */
#include "engine/render/animation_clip.h"

#include <cmath>

#include "engine/core/text_format.h"

namespace engine {

FieldList<AnimationClip> AnimationClip::ContentFields() {
  return {{"name", &AnimationClip::name, "as animator states name their clip"},
          {"length", &AnimationClip::length, "seconds"},
          {"curves", &AnimationClip::curves}};
}

void AnimationClip::Prepare(std::vector<std::string>& faults) {
  // Written as a negation so that NaN, for which every comparison is false, is caught too.
  if (!(length >= 0) || !std::isfinite(length)) {
    faults.push_back("length: must be a number of seconds, 0 or more; 0 is used");
    length = 0;
  }
  for (std::size_t c = 0; c < curves.size(); ++c) {
    AnimationCurveDef& curve = curves[c];
    const std::string where = "curves[" + std::to_string(c) + "]";
    if (curve.property.empty()) faults.push_back(where + ".property: missing");
    for (std::size_t k = 0; k < curve.keys.size(); ++k) {
      const Keyframe& key = curve.keys[k];
      const std::string at = where + ".keys[" + std::to_string(k) + "]";
      // Equal times pass: keys at 0, 0.5 and 0.5 are in order.
      if (!std::isfinite(key.time) || key.time < 0 || (k > 0 && key.time < curve.keys[k - 1].time)) {
        faults.push_back(at + ".time: keys must be in time order from 0; the curve is left out");
        curve.keys.clear();
        break;
      }
      if (curve.property == "sprite") {
        const float index = key.value;
        // With 3 sprites the values 0, 1 and 2 pass; 2.5 and 3 do not.
        if (!(index >= 0) || index >= static_cast<float>(curve.sprites.size()) || index != std::floor(index)) {
          faults.push_back(at + ".value: no sprite at index " + FormatGeneral(index) + "; the curve is left out");
          curve.keys.clear();
          break;
        }
      }
    }
  }
}

}  // namespace engine
