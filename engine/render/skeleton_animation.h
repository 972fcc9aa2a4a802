#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/color.h"
#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/render/animator_playback.h"
#include "engine/render/draw_order_source.h"
#include "engine/render/skeleton_data.h"
#include "engine/render/skeleton_pose.h"
#include "engine/render/skeleton_quad.h"

namespace engine {

/// A skeleton drawn at its object (see docs/ui-and-media.md). It plays one animation on track 0,
/// looping or once, advanced each frame by the frame time times `timeScale`; or, with
/// `useAnimator`, it shows the animation named by the clip of the current state of the `Animator`
/// on its object, at that state's time, cross-fading as the animator does. Events of the played
/// animation call their method on every component of the object; completion goes to the
/// `SkeletonAnimationListener`s there; both through the dispatcher. The pose is worked out
/// when it is read (bones, drawing), so it always matches the latest time.
class SkeletonAnimation final : public Component, public DrawOrderSource {
 public:
  std::shared_ptr<const SkeletonData> skeletonData;
  std::string initialSkin;    // empty: the "default" skin
  std::string animationName;  // played from its start whenever the skeleton becomes live
  bool loop = true;           // for `animationName`
  float timeScale = 1;
  Color color;                // tints every attachment
  bool useAnimator = false;
  int sortingLayer = 0;
  int sortingOrder = 0;

  SkeletonAnimation() = default;
  /// A copy plays its own `animationName` from the start when it becomes live.
  SkeletonAnimation(const SkeletonAnimation& other);

  /// Uses other data (a skeleton added at run time): setup pose, `initialSkin`, then
  /// `animationName` from its start.
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
  /// Plays `name` on track 0 from its start; an unknown name or another track logs a warning
  /// and changes nothing (false).
  bool SetAnimation(int track, std::string_view name, bool loopIt);
  /// The animation of track 0 (with `useAnimator`, the one the animator's state shows); empty
  /// when none.
  std::string CurrentAnimation() const;
  /// Whether track 0's animation, played once, has reached its end.
  bool IsComplete() const;
  /// Seconds of the named animation in the data; 0 when there is none.
  float AnimationLength(std::string_view name) const;
  /// Shows that skin's attachments; an unknown skin logs a warning (false).
  bool SetSkin(std::string_view name);
  /// The rotate mix (0 to 1) of the named transform constraint; an unknown name logs a warning.
  bool SetTransformConstraintMix(std::string_view name, float rotateMix);
  float TransformConstraintMix(std::string_view name) const;
  /// Where a bone's origin is in the world now; nullopt for an unknown bone or without data.
  std::optional<Vec3> BoneWorldPosition(std::string_view bone) const;
  /// Appends the shown attachments as world-space quads in slot order, tinted by `color`.
  void AppendQuads(std::vector<SkeletonQuad>& out) const;

  std::int64_t DrawOrder() const override;
  static FieldList<SkeletonAnimation> ContentFields();

 protected:
  void OnEnable() override;
  void OnFrame() override;

 private:
  /// The pose at the current time; null without data.
  const SkeletonPose* Pose() const;
  void Restart();
  void Advance(float seconds);
  void FollowAnimator();
  void FireEvents(int animation, float from, float to, bool fromStart, bool loopIt);

  int m_animation = -1;
  float m_time = 0;  // seconds since the animation was set, unwrapped
  bool m_loop = true;
  bool m_fresh = true;
  // What the animator showed at the last frame, for its events.
  std::string m_lastClip;
  float m_lastTime = 0;
  std::string m_skin;
  mutable std::unique_ptr<SkeletonPose> m_pose;
  mutable bool m_posed = false;
  mutable AnimatorPlayback m_posedPlayback;
};

}  // namespace engine
