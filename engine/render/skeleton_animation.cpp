/*
 * Plays a skeleton's animation from its own clock or from the Animator on the same object. Each
 * frame moves the time, marks the pose stale and fires the events that were passed; with its own
 * clock it then reports completions. The pose is rebuilt only when something reads it through
 * Pose, which caches the result behind m_posed. Events and completions run outside code that may
 * change or destroy this component, so the frame methods hold the data and recheck their state
 * after such calls.
 */
#include "engine/render/skeleton_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/dispatcher.h"
#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/animation_events.h"
#include "engine/render/animator.h"
#include "engine/render/skeleton_animation_listener.h"

namespace engine {

namespace {

// Compares the values Pose builds from; loop is left out because Pose does not read it.
bool SamePlayback(const AnimatorPlayback& a, const AnimatorPlayback& b) {
  return a.clip == b.clip && a.time == b.time && a.fromClip == b.fromClip && a.fromTime == b.fromTime &&
         a.weight == b.weight;
}

// For a 2 s animation, a time of 2.5 gives 0.5 when looping and 2 when played once. The first test
// also keeps fmod from dividing by zero.
float Wrapped(float time, float duration, bool loop) {
  if (duration <= 0) return 0;
  if (!loop) return std::min(time, duration);
  return std::fmod(time, duration);
}

}  // namespace

FieldList<SkeletonAnimation> SkeletonAnimation::ContentFields() {
  return {{"skeletonData", &SkeletonAnimation::skeletonData},
          {"initialSkin", &SkeletonAnimation::initialSkin, "empty: the default skin"},
          {"animationName", &SkeletonAnimation::animationName, "played when it becomes live"},
          {"loop", &SkeletonAnimation::loop},
          {"timeScale", &SkeletonAnimation::timeScale},
          {"color", &SkeletonAnimation::color, "tints every attachment"},
          {"useAnimator", &SkeletonAnimation::useAnimator, "shows the animator's state instead"},
          {"sortingLayer", &SkeletonAnimation::sortingLayer},
          {"sortingOrder", &SkeletonAnimation::sortingOrder}};
}

// The chosen skin is copied along with the settings, while the pose, time and current animation
// start at their defaults, so two skeletons never share a pose.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : Component(other),
      DrawOrderSource(other),
      skeletonData(other.skeletonData),
      initialSkin(other.initialSkin),
      animationName(other.animationName),
      loop(other.loop),
      timeScale(other.timeScale),
      color(other.color),
      useAnimator(other.useAnimator),
      sortingLayer(other.sortingLayer),
      sortingOrder(other.sortingOrder),
      m_skin(other.m_skin) {}

std::int64_t SkeletonAnimation::DrawOrder() const {
  // The layer fills the part above 32 bits, so no sortingOrder can cross into another layer: layer
  // 1 with order -5 gives 4294967291, still above layer 0's highest, 2147483647.
  return static_cast<std::int64_t>(sortingLayer) * (std::int64_t{1} << 32) + sortingOrder;
}

void SkeletonAnimation::OnEnable() { Restart(); }

void SkeletonAnimation::Restart() {
  // A skin chosen earlier survives being disabled and enabled again; initialSkin only fills an
  // empty one.
  if (m_skin.empty()) m_skin = initialSkin;
  m_animation = skeletonData && !animationName.empty() ? skeletonData->FindAnimation(animationName) : -1;
  if (skeletonData && !animationName.empty() && m_animation < 0) {
    GetWorld().Log().Warning("skeleton: '" + Object().Path() + "' has no animation '" + animationName + "'");
  }
  m_loop = loop;
  m_time = 0;
  m_fresh = true;
  // With no last clip, FollowAnimator takes the animator's next named clip as new and fires its
  // events from time 0.
  m_lastClip.clear();
  m_posed = false;
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  skeletonData = std::move(data);
  // Must come before Restart, which would otherwise keep the skin chosen for the previous data.
  m_skin = initialSkin;
  m_pose.reset();
  Restart();
}

bool SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loopIt) {
  const int animation = skeletonData ? skeletonData->FindAnimation(name) : -1;
  // Both checks come before any member changes, so a refused call leaves the current animation
  // running.
  if (track != 0 || animation < 0) {
    GetWorld().Log().Warning("skeleton: '" + Object().Path() + "': cannot play '" + std::string(name) + "' on track " +
                             std::to_string(track) + (track != 0 ? " (only track 0 plays)" : " (no such animation)"));
    return false;
  }
  m_animation = animation;
  m_loop = loopIt;
  m_time = 0;
  m_fresh = true;
  m_posed = false;
  return true;
}

std::string SkeletonAnimation::CurrentAnimation() const {
  if (!skeletonData) return {};
  if (useAnimator) {
    const Ref<Animator> animator = Object().GetComponent<Animator>();
    const std::string clip = animator ? animator->Playback().clip : std::string();
    // A clip the skeleton has no animation for is reported as empty.
    return skeletonData->FindAnimation(clip) >= 0 ? clip : std::string();
  }
  return m_animation >= 0 ? skeletonData->animations[m_animation].name : std::string();
}

bool SkeletonAnimation::IsComplete() const {
  if (!skeletonData) return false;
  if (useAnimator) {
    const Ref<Animator> animator = Object().GetComponent<Animator>();
    if (!animator) return false;
    const AnimatorPlayback playback = animator->Playback();
    const int animation = skeletonData->FindAnimation(playback.clip);
    return animation >= 0 && !playback.loop && playback.time >= skeletonData->Duration(animation);
  }
  // Works because m_time is not wrapped or clamped: it keeps growing past the end.
  return m_animation >= 0 && !m_loop && m_time >= skeletonData->Duration(m_animation);
}

float SkeletonAnimation::AnimationLength(std::string_view name) const {
  return skeletonData ? skeletonData->AnimationLength(name) : 0;
}

bool SkeletonAnimation::SetSkin(std::string_view name) {
  if (!skeletonData || skeletonData->FindSkin(name) < 0) {
    GetWorld().Log().Warning("skeleton: '" + Object().Path() + "' has no skin '" + std::string(name) + "'");
    return false;
  }
  m_skin = std::string(name);
  // Without a pose yet, the name in m_skin is enough, since Pose applies it on creation.
  if (m_pose) m_pose->SetSkin(m_skin);
  m_posed = false;
  return true;
}

bool SkeletonAnimation::SetTransformConstraintMix(std::string_view name, float rotateMix) {
  const int constraint = skeletonData ? skeletonData->FindTransformConstraint(name) : -1;
  // Calling Pose here also creates m_pose, which the lines below use directly.
  if (constraint < 0 || !Pose()) {
    GetWorld().Log().Warning("skeleton: '" + Object().Path() + "' has no transform constraint '" + std::string(name) + "'");
    return false;
  }
  m_pose->SetConstraintRotateMix(constraint, rotateMix);
  m_posed = false;
  return true;
}

float SkeletonAnimation::TransformConstraintMix(std::string_view name) const {
  const int constraint = skeletonData ? skeletonData->FindTransformConstraint(name) : -1;
  return constraint >= 0 && Pose() ? m_pose->ConstraintRotateMix(constraint) : 0;
}

// Returns the cached pose when it is still current, otherwise rebuilds it from the setup pose. It
// is const because only the mutable cache changes.
const SkeletonPose* SkeletonAnimation::Pose() const {
  if (!skeletonData) return nullptr;
  // Comparing the data's address also catches a direct assignment to the public skeletonData
  // field.
  if (!m_pose || &m_pose->Data() != skeletonData.get()) {
    m_pose = std::make_unique<SkeletonPose>(skeletonData);
    if (!m_skin.empty()) m_pose->SetSkin(m_skin);
    m_posed = false;
  }
  const SkeletonData& data = *skeletonData;
  if (useAnimator) {
    const Ref<Animator> animator = Object().GetComponent<Animator>();
    const AnimatorPlayback playback = animator ? animator->Playback() : AnimatorPlayback{};
    // m_posed alone is not enough here: the animator's state can change after this component's
    // frame, so the playback is compared too.
    if (m_posed && SamePlayback(playback, m_posedPlayback)) return m_pose.get();
    m_pose->SetToSetupPose();
    const int from = playback.fromClip.empty() ? -1 : data.FindAnimation(playback.fromClip);
    // The clip being faded out goes on first at full weight, and the current clip is then applied
    // over it with the fade's weight. Without a known earlier clip the current one gets full
    // weight.
    if (from >= 0) m_pose->Apply(from, playback.fromTime, 1);
    m_pose->Apply(data.FindAnimation(playback.clip), playback.time, from >= 0 ? playback.weight : 1);
    m_posedPlayback = playback;
  } else if (!m_posed) {
    m_pose->SetToSetupPose();
    if (m_animation >= 0) m_pose->Apply(m_animation, Wrapped(m_time, data.Duration(m_animation), m_loop), 1);
  } else {
    return m_pose.get();
  }
  // Has to follow the Apply calls, as the bones' world values read by BoneWorldPosition depend on
  // it.
  m_pose->UpdateWorld();
  m_posed = true;
  return m_pose.get();
}

std::optional<Vec3> SkeletonAnimation::BoneWorldPosition(std::string_view bone) const {
  const int index = skeletonData ? skeletonData->FindBone(bone) : -1;
  const SkeletonPose* pose = index >= 0 ? Pose() : nullptr;
  if (!pose) return std::nullopt;
  const Affine2D& world = pose->GetBone(index).world;
  return Object().transform.TransformPoint({world.tx, world.ty, 0});
}

void SkeletonAnimation::AppendQuads(std::vector<SkeletonQuad>& out) const {
  const SkeletonPose* pose = Pose();
  if (!pose) return;
  const Transform& transform = Object().transform;
  // The images of the origin and the two unit axes give the object's transform as a 2D matrix;
  // their z is dropped.
  const Vec3 origin = transform.TransformPoint({0, 0, 0});
  const Vec3 xAxis = transform.TransformPoint({1, 0, 0}) - origin;
  const Vec3 yAxis = transform.TransformPoint({0, 1, 0}) - origin;
  pose->AppendQuads({xAxis.x, yAxis.x, xAxis.y, yAxis.y, origin.x, origin.y}, color, out);
}

void SkeletonAnimation::OnFrame() {
  if (useAnimator) {
    FollowAnimator();
  } else {
    Advance(GetWorld().GetTime().deltaTime * timeScale);
  }
}

void SkeletonAnimation::Advance(float seconds) {
  if (!skeletonData || m_animation < 0) return;
  // Turns empty if a receiver destroys this component, so it is tested before members are touched
  // again.
  const Ref<SkeletonAnimation> self(*this);
  // Held here: a receiver of an event may give the skeleton other data.
  const std::shared_ptr<const SkeletonData> data = skeletonData;
  const int animation = m_animation;
  const float from = m_time;
  const float to = from + seconds;
  const bool fromStart = m_fresh;
  const bool loopIt = m_loop;
  // Stored before the events fire, so a receiver sees the new time and a SetAnimation call made by
  // it is not overwritten.
  m_time = to;
  // A step of zero seconds leaves the flag set, so the first step that moves time still counts as
  // the start.
  if (seconds > 0) m_fresh = false;
  m_posed = false;
  FireEvents(animation, from, to, fromStart, loopIt);
  // An event may have changed the animation or the data.
  if (!self || m_animation != animation || m_time != to || skeletonData != data) return;
  const float duration = data->Duration(animation);
  int completions = 0;
  if (loopIt && duration > 0) {
    // Counts the loop ends passed in this step: for a 2 s animation, going from 1.9 to 4.1 gives 2
    // - 0 = 2 completions.
    completions = static_cast<int>(std::floor(to / duration) - std::floor(from / duration));
  } else if (!loopIt) {
    // Only the step that crosses the end counts, so later frames past it report nothing. A
    // zero-length animation has no time before its end, so fromStart takes the place of that test.
    completions = (from < duration || (fromStart && duration <= 0)) && to >= duration ? 1 : 0;
  }
  const std::string name = data->animations[animation].name;
  for (int n = 0; n < completions && self; ++n) {
    // The count is read again each round because a listener may add or remove components.
    for (int i = 0; self && i < Object().ComponentCount(); ++i) {
      Component& component = Object().ComponentAt(i);
      if (auto* listener = dynamic_cast<SkeletonAnimationListener*>(&component)) {
        Dispatch(component, "OnAnimationComplete", [&] { listener->OnAnimationComplete(*this, name); });
      }
    }
  }
}

void SkeletonAnimation::FollowAnimator() {
  m_posed = false;
  const Ref<Animator> animator = Object().GetComponent<Animator>();
  if (!skeletonData || !animator) return;
  const AnimatorPlayback playback = animator->Playback();
  const int animation = skeletonData->FindAnimation(playback.clip);
  const float lastTime = m_lastTime;
  const bool sameClip = playback.clip == m_lastClip;
  // Remembered before the early return below, so a clip without a matching animation still counts
  // as the last one shown.
  m_lastClip = playback.clip;
  m_lastTime = playback.time;
  if (animation < 0) return;
  const float duration = skeletonData->Duration(animation);
  if (!sameClip) {
    FireEvents(animation, 0, playback.time, true, false);
  } else if (playback.time < lastTime) {  // the state looped since the last frame
    // Covers the tail and then the new beginning: from 1.8 to 0.1 in a 2 s animation fires 1.8 to
    // 2, then 0 to 0.1.
    FireEvents(animation, lastTime, duration, false, false);
    FireEvents(animation, 0, playback.time, true, false);
  } else {
    FireEvents(animation, lastTime, playback.time, false, false);
  }
}

// Calls the method of each event passed between the two times, in the order the data lists them. A
// receiver that starts another animation does not cut the list short; only the loss of this
// component does.
void SkeletonAnimation::FireEvents(int animation, float from, float to, bool fromStart, bool loopIt) {
  const Ref<SkeletonAnimation> self(*this);
  // Held here: a receiver may replace the data.
  const std::shared_ptr<const SkeletonData> data = skeletonData;
  if (!data || animation < 0 || animation >= static_cast<int>(data->animations.size())) return;
  const SkeletonAnimationDef& def = data->animations[animation];
  const float duration = data->Duration(animation);
  for (const SkeletonEventDef& event : def.events) {
    // Can exceed 1 when a long step passes the same event in several loops.
    const int times = TimesPassed(event.time, from, to, fromStart, duration, loopIt);
    for (int n = 0; n < times && self; ++n) {
      if (!CallAnimationEvent(Object(), event.name, event.argument)) {
        GetWorld().Log().Error("skeleton: '" + Object().Path() + "': event '" + event.name + "' of animation '" +
                               def.name + "' has no receiver");
      }
    }
  }
}

}  // namespace engine
