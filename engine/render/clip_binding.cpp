/*
 * Ties the curves of an animation clip to the objects and components they drive, and writes
 * sampled values to them. The constructor resolves each curve's path and property once, logging
 * and leaving out those without a target, so Apply and ApplyBlended only sample and write. Both
 * write through Set, which looks the target up again each time and skips one that has gone since
 * binding.
 */
#include "engine/render/clip_binding.h"

#include <cmath>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/animated_properties.h"

namespace engine {

namespace {

/// 0, 1, 2 for a name ending in ".x", ".y", ".z" after `prefix`; -1 otherwise.
int AxisOf(std::string_view property, std::string_view prefix) {
  // The exact length is tested first, so the index below stays in range: "localScale.x" has 12
  // characters, the prefix's 10 plus 2.
  if (property.size() != prefix.size() + 2 || property.substr(0, prefix.size()) != prefix ||
      property[prefix.size()] != '.') {
    return -1;
  }
  const char axis = property.back();
  return axis == 'x' ? 0 : axis == 'y' ? 1 : axis == 'z' ? 2 : -1;
}

// Any axis other than 0 or 1 writes z, so callers must have ruled out the -1 of AxisOf.
void SetAxis(Vec3& v, int axis, float value) { (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value; }

}  // namespace

ClipBinding::ClipBinding(std::shared_ptr<const AnimationClip> clip, SceneObject& root, LogStream& log,
                         const std::string& where)
    : m_clip(std::move(clip)) {
  // The parameter was moved from, so the loop reads `m_clip`. Each binding keeps a pointer to a
  // curve inside that clip, which the shared ownership keeps alive.
  for (const AnimationCurveDef& curve : m_clip->curves) {
    if (curve.keys.empty()) continue;
    const std::string curveName = "clip '" + m_clip->name + "': curve " + curve.path + "." + curve.property;
    const Ref<SceneObject> object = curve.path.empty() ? Ref<SceneObject>(root) : root.FindPath(curve.path);
    if (!object) {
      log.Error(where + curveName + ": no object at '" + curve.path + "'");
      continue;
    }
    Bound bound{&curve, object, {}, Target::Active, 0};
    const std::string_view property = curve.property;
    if (property == "active") {
      m_bound.push_back(bound);
      continue;
    }
    const struct {
      std::string_view prefix;
      Target target;
    } transformValues[] = {{"localPosition", Target::Position}, {"localEulerAngles", Target::Euler},
                           {"localScale", Target::Scale}};
    bool done = false;
    for (const auto& value : transformValues) {
      const int axis = AxisOf(property, value.prefix);
      if (axis < 0) continue;
      bound.target = value.target;
      bound.index = axis;
      m_bound.push_back(bound);
      done = true;
    }
    if (done) continue;
    // The first component in order that knows the property gets the curve; later ones with the
    // same property are not driven.
    for (int i = 0; i < object->ComponentCount() && !done; ++i) {
      Component& component = object->ComponentAt(i);
      const auto* properties = dynamic_cast<const AnimatedProperties*>(&component);
      const int id = properties ? properties->AnimatedPropertyId(property) : -1;
      if (id < 0) continue;
      bound.target = Target::Component;
      bound.component = Ref<Component>(component);
      bound.index = id;
      m_bound.push_back(bound);
      done = true;
    }
    if (!done) log.Error(where + curveName + ": no component of '" + object->Path() + "' has this value");
  }
}

// The curve is left out of the comparison on purpose: curves of two different clips match when
// they drive the same value, which is what blending needs to know.
bool ClipBinding::Bound::SameValue(const Bound& other) const {
  return target == other.target && index == other.index && object.Get() == other.object.Get() &&
         component.Get() == other.component.Get();
}

void ClipBinding::Set(const Bound& bound, float value) {
  SceneObject* object = bound.object.Get();
  if (!object) return;
  Transform& transform = object->transform;
  switch (bound.target) {
    case Target::Active:
      // SetActive is called only on a change, not again for every sample that agrees with the
      // current state.
      if (object->ActiveSelf() != (value != 0)) object->SetActive(value != 0);
      return;
    case Target::Position: {
      // A curve drives one axis, so the vector is read, changed and written back to keep the other
      // two.
      Vec3 v = transform.LocalPosition();
      SetAxis(v, bound.index, value);
      transform.SetLocalPosition(v);
      return;
    }
    case Target::Euler: {
      Vec3 v = transform.LocalEulerAngles();
      SetAxis(v, bound.index, value);
      transform.SetLocalEulerAngles(v);
      return;
    }
    case Target::Scale: {
      Vec3 v = transform.LocalScale();
      SetAxis(v, bound.index, value);
      transform.SetLocalScale(v);
      return;
    }
    case Target::Component: {
      auto* properties = dynamic_cast<AnimatedProperties*>(bound.component.Get());
      if (!properties) return;
      if (bound.curve->property == "sprite") {
        const auto& sprites = bound.curve->sprites;
        const auto index = static_cast<std::size_t>(value);
        if (value >= 0 && index < sprites.size()) properties->SetAnimatedSprite(bound.index, sprites[index]);
      } else {
        properties->SetAnimatedValue(bound.index, value);
      }
      return;
    }
  }
}

void ClipBinding::Apply(float time) const {
  for (const Bound& bound : m_bound) Set(bound, bound.curve->Sample(time));
}

void ClipBinding::ApplyBlended(float time, const ClipBinding& from, float fromTime, float weight) const {
  for (const Bound& old : from.m_bound) {
    // Values that only the old clip drives are written at its full sample, whatever the weight;
    // there is nothing to blend them with.
    bool shared = false;
    for (const Bound& bound : m_bound) shared = shared || bound.SameValue(old);
    if (!shared) Set(old, old.curve->Sample(fromTime));
  }
  for (const Bound& bound : m_bound) {
    const Bound* old = nullptr;
    for (const Bound& candidate : from.m_bound) {
      // The search runs on after a match, so of several old curves on one value the last counts,
      // just as the last write stands in Apply.
      if (candidate.SameValue(bound)) old = &candidate;
    }
    const float value = bound.curve->Sample(time);
    if (!old) {
      Set(bound, value);
    } else if (bound.IsDiscrete()) {
      // Discrete values can't be mixed and switch at half weight. The winning side's own binding
      // is passed along with its sample, because a sprite index only has meaning in the sprite
      // list of its own curve.
      Set(weight >= 0.5f ? bound : *old, weight >= 0.5f ? value : old->curve->Sample(fromTime));
    } else {
      const float before = old->curve->Sample(fromTime);
      // Weight 0 gives the old value and 1 the new: from 2 to 10 at weight 0.25 this writes 4.
      Set(bound, before + (value - before) * weight);
    }
  }
}

}  // namespace engine
