#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animator_definition.h"
#include "engine/render/animator_playback.h"
#include "engine/render/animator_state_listener.h"
#include "engine/render/clip_binding.h"

namespace engine {

/// A state machine over animation clips, described in content (see docs/ui-and-media.md). Each
/// frame the current state's time advances by the frame time times `speed` and the state's
/// speed; animation events whose time was passed run; then at most one transition is taken:
/// those from "AnyState" first, then the current state's, in content order. Triggers stay set
/// until a transition that tests them is taken, or until reset.
///
/// Becoming live (enabled, object activated) starts again at the entry state; parameters keep
/// their values. State enter and exit go to the `AnimatorStateListener`s on the object; an
/// animation event calls its method on every component of the object that has it. Both go
/// through the dispatcher. After each update the current state's clip, when `clips` has one of
/// its name, sets the values its curves drive (cross-fading from the previous state's clip
/// during a transition's duration); a clip's length is then its state's length. Content faults (an unknown state, a transition that can never be
/// taken) are logged once when the animator becomes live and leave out the faulty part.
class Animator final : public Component {
 public:
  std::vector<AnimatorStateDef> states;
  std::string entryState;  // empty: the first state
  std::vector<AnimatorParameterDef> parameters;
  std::vector<AnimatorTransitionDef> transitions;
  std::vector<AnimationEventDef> events;
  std::vector<std::shared_ptr<const AnimationClip>> clips;
  float speed = 1;

  Animator() = default;
  /// A copy takes the description and starts at the entry state when it becomes live.
  Animator(const Animator& other);

  /// Parameters by name; an unknown name or a parameter of another type logs a warning.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;

  /// The state on layer 0 (the only layer); an empty name when there are no states.
  AnimatorStateInfo CurrentState() const;
  bool IsInState(std::string_view name) const;
  /// Seconds of the clip with this name among the states' clips; 0 when there is none.
  float ClipLength(std::string_view clip) const;
  /// The clips playing now and where in them.
  AnimatorPlayback Playback() const;
  /// Parameters back to their defaults and the entry state from its start.
  void Rebind();
  /// Advances by `seconds` (0 applies parameter changes without moving time).
  void Update(float seconds);

  static FieldList<Animator> ContentFields();

 protected:
  void OnEnable() override;
  void OnFrame() override;

 private:
  struct Parameter {
    std::string name;
    AnimatorParameterType type;
    float value;
  };
  /// The parameter of that name and type; logs a warning and gives null when there is none.
  Parameter* FindParameter(std::string_view name, AnimatorParameterType type) const;
  int FindState(std::string_view name) const;
  void ResetParameters() const;
  void Check();
  void Enter(int state);
  void FireEvents(float from, float to, bool fromStart);
  bool Holds(const AnimatorTransitionDef& transition) const;
  bool TryTransitions();
  /// The clip asset a state plays; null when `clips` has none of its clip's name.
  const AnimationClip* ClipOf(int state) const;
  float StateLength(int state) const;
  /// Seconds into the state's clip at `time` seconds into the state.
  float ClipTime(int state, float time) const;
  void ApplyClips();

  // Made from `parameters` at first use, since content sets the fields after construction.
  mutable std::vector<Parameter> m_parameters;
  mutable bool m_parametersMade = false;
  std::vector<bool> m_usable;  // per transition, after `Check`
  int m_state = -1;
  float m_time = 0;  // seconds into the current state, at its speed
  bool m_fresh = false;  // no time has passed in the current state yet
  // The state a cross-fade comes from, its time, and the fade's seconds so far and in all.
  int m_fadeFrom = -1;
  float m_fadeTime = 0;
  float m_fadeElapsed = 0;
  float m_fadeDuration = 0;
  // Per entry of `clips`, bound when first played since the animator became live.
  std::vector<std::shared_ptr<const ClipBinding>> m_bindings;
};

}  // namespace engine
