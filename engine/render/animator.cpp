/*
 * Runs a state machine over animation clips. Each Update advances the current state's time, fires
 * the events passed, writes the clips' values to the objects and then tries the transitions, which
 * test the parameters set from outside. Enter makes a state current and tells the listeners on the
 * object. Events, listeners and written values run other code that may disable this animator or
 * change its state, so Update checks again before it goes on.
 */
#include "engine/render/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/dispatcher.h"
#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/animation_events.h"

namespace engine {

namespace {

// A transition with this as its `from` can be taken from whichever state is current, except into
// that same state.
constexpr std::string_view kAnyState = "AnyState";

const char* ParameterTypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Trigger:
      return "trigger";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
  }
  return "?";
}

}  // namespace

FieldList<Animator> Animator::ContentFields() {
  return {{"states", &Animator::states},
          {"entryState", &Animator::entryState, "empty: the first state"},
          {"parameters", &Animator::parameters},
          {"transitions", &Animator::transitions},
          {"events", &Animator::events, "methods called at times in clips"},
          {"clips", &Animator::clips, "animation clips the states play, by name"},
          {"speed", &Animator::speed}};
}

// Copies the set-up and the current parameter values, but not the play position, the fade or the
// bindings: a binding is made for the objects of one animator and would not fit the copy's.
Animator::Animator(const Animator& other)
    : Component(other),
      states(other.states),
      entryState(other.entryState),
      parameters(other.parameters),
      transitions(other.transitions),
      events(other.events),
      clips(other.clips),
      speed(other.speed),
      m_parameters(other.m_parameters),
      m_parametersMade(other.m_parametersMade) {}

// Const because the getters, too, make the parameters on first use. The flag lets values set
// before the first enable survive it, as OnEnable then does not reset them.
void Animator::ResetParameters() const {
  m_parameters.clear();
  for (const AnimatorParameterDef& def : parameters) m_parameters.push_back({def.name, def.type, def.defaultValue});
  m_parametersMade = true;
}

// Name and type must both match, so asking for a Float parameter as a Bool warns and returns null.
// The setters then do nothing and the getters give 0 or false. The pointer lasts only until the
// next ResetParameters.
Animator::Parameter* Animator::FindParameter(std::string_view name, AnimatorParameterType type) const {
  if (!m_parametersMade) ResetParameters();
  for (Parameter& parameter : m_parameters) {
    if (parameter.name == name && parameter.type == type) return &parameter;
  }
  GetWorld().Log().Warning("animator: '" + Object().Path() + "' has no " + ParameterTypeName(type) + " parameter '" +
                           std::string(name) + "'");
  return nullptr;
}

void Animator::SetTrigger(std::string_view name) {
  if (Parameter* p = FindParameter(name, AnimatorParameterType::Trigger)) p->value = 1;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Parameter* p = FindParameter(name, AnimatorParameterType::Trigger)) p->value = 0;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (Parameter* p = FindParameter(name, AnimatorParameterType::Bool)) p->value = value ? 1 : 0;
}
bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = FindParameter(name, AnimatorParameterType::Bool);
  return p && p->value != 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (Parameter* p = FindParameter(name, AnimatorParameterType::Float)) p->value = value;
}
float Animator::GetFloat(std::string_view name) const {
  const Parameter* p = FindParameter(name, AnimatorParameterType::Float);
  return p ? p->value : 0;
}
void Animator::SetInteger(std::string_view name, int value) {
  // One float holds the value whatever the parameter's type; whole numbers are exact in it up to
  // 16777216.
  if (Parameter* p = FindParameter(name, AnimatorParameterType::Int)) p->value = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
  const Parameter* p = FindParameter(name, AnimatorParameterType::Int);
  return p ? static_cast<int>(p->value) : 0;
}

int Animator::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

AnimatorStateInfo Animator::CurrentState() const {
  AnimatorStateInfo info;
  if (m_state < 0 || m_state >= static_cast<int>(states.size())) return info;
  const AnimatorStateDef& state = states[m_state];
  const float length = StateLength(m_state);
  info.name = state.name;
  info.clip = state.clip;
  // The time one play takes at the state's own speed: a 2 second clip at speed 0.5 reports 4. The
  // animator's overall `speed` is not counted in.
  info.length = state.speed != 0 ? length / std::fabs(state.speed) : 0;
  // A clip without length has played fully as soon as it is entered.
  info.normalizedTime = length > 0 ? m_time / length : (m_fresh ? 0 : 1);
  return info;
}

bool Animator::IsInState(std::string_view name) const { return m_state >= 0 && CurrentState().name == name; }

// Goes by the first state that plays the clip, so a clip that no state plays gives 0 even when it
// is in `clips`.
float Animator::ClipLength(std::string_view clip) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].clip == clip) return StateLength(static_cast<int>(i));
  }
  return 0;
}

const AnimationClip* Animator::ClipOf(int state) const {
  for (const auto& clip : clips) {
    if (clip && clip->name == states[state].clip) return clip.get();
  }
  return nullptr;
}

// A listed clip's own length wins; the length written in the state counts only when `clips` has no
// clip of that name.
float Animator::StateLength(int state) const {
  const AnimationClip* clip = ClipOf(state);
  return clip ? clip->length : states[state].length;
}

float Animator::ClipTime(int state, float time) const {
  const float length = StateLength(state);
  if (length <= 0) return 0;
  if (!states[state].loop) return std::clamp(time, 0.0f, length);
  const float wrapped = std::fmod(time, length);
  // fmod keeps the sign of the time, which is negative when a state plays backwards: -0.5 in a
  // clip of length 2 becomes 1.5.
  return wrapped < 0 ? wrapped + length : wrapped;
}

AnimatorPlayback Animator::Playback() const {
  AnimatorPlayback playback;
  if (m_state < 0 || m_state >= static_cast<int>(states.size())) return playback;
  playback.clip = states[m_state].clip;
  playback.time = ClipTime(m_state, m_time);
  playback.loop = states[m_state].loop;
  // The fade source is an index kept from an earlier update, so it is checked against the present
  // number of states.
  if (m_fadeFrom >= 0 && m_fadeFrom < static_cast<int>(states.size()) && m_fadeElapsed < m_fadeDuration) {
    playback.fromClip = states[m_fadeFrom].clip;
    playback.fromTime = ClipTime(m_fadeFrom, m_fadeTime);
    playback.fromLoop = states[m_fadeFrom].loop;
    // The share of the fade that has passed: 0.1 seconds into a fade of 0.4 gives 0.25. The
    // duration is above 0 here, because TryTransitions starts a fade only then.
    playback.weight = m_fadeElapsed / m_fadeDuration;
  }
  return playback;
}

void Animator::ApplyClips() {
  if (clips.empty()) return;
  const AnimatorPlayback playback = Playback();
  // Held here: setting a value runs hooks (the active flag), which may rebind this animator.
  const auto binding = [&](const std::string& name) -> std::shared_ptr<const ClipBinding> {
    for (std::size_t i = 0; i < clips.size(); ++i) {
      if (!clips[i] || clips[i]->name != name) continue;
      // Bindings are made when a clip is first played, one slot for each entry of `clips`.
      if (m_bindings.size() != clips.size()) m_bindings.resize(clips.size());
      // Comparing the clip itself, not its name, makes a new binding when an entry of `clips` has
      // been replaced by another clip of the same name.
      if (!m_bindings[i] || &m_bindings[i]->Clip() != clips[i].get()) {
        m_bindings[i] = std::make_shared<const ClipBinding>(clips[i], Object(), GetWorld().Log(),
                                                            "animator: '" + Object().Path() + "': ");
      }
      return m_bindings[i];
    }
    return nullptr;
  };
  const std::shared_ptr<const ClipBinding> current = binding(playback.clip);
  const std::shared_ptr<const ClipBinding> from = playback.fromClip.empty() ? nullptr : binding(playback.fromClip);
  if (current && from) {
    current->ApplyBlended(playback.time, *from, playback.fromTime, playback.weight);
  } else if (current) {
    current->Apply(playback.time);
  } else if (from) {
    // The new state has no listed clip, so the clip being left plays on alone until the fade ends.
    from->Apply(playback.fromTime);
  }
}

// Logs faults in the set-up and fills `m_usable`, which TryTransitions reads by the same index as
// `transitions`. Only the first fault of a transition is logged, and one is enough to leave it
// out.
void Animator::Check() {
  const std::string where = "animator: '" + Object().Path() + "': ";
  LogStream& log = GetWorld().Log();
  m_usable.assign(transitions.size(), true);
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    const AnimatorTransitionDef& t = transitions[i];
    const std::string name = "transition " + t.from + " -> " + t.to;
    std::string fault;
    if (t.from != kAnyState && FindState(t.from) < 0) {
      fault = "comes from an unknown state";
    } else if (FindState(t.to) < 0) {
      fault = "goes to an unknown state";
    } else if (t.conditions.empty() && !t.hasExitTime) {
      fault = "has neither conditions nor an exit time, so it is never taken";
    }
    for (const AnimatorCondition& c : t.conditions) {
      bool known = false;
      for (const AnimatorParameterDef& p : parameters) known = known || p.name == c.parameter;
      if (!known && fault.empty()) fault = "tests an unknown parameter '" + c.parameter + "'";
    }
    if (!fault.empty()) {
      log.Error(where + name + " " + fault);
      m_usable[i] = false;
    }
  }
  if (!entryState.empty() && FindState(entryState) < 0) {
    log.Error(where + "entry state '" + entryState + "' is unknown; the first state is used");
  }
}

// Exit listeners run while the old state is still current, enter listeners once the new one is.
// With no current state (-1), as after OnEnable's reset, the exit part is left out.
void Animator::Enter(int state) {
  const Ref<Animator> self(*this);
  if (m_state >= 0) {
    // Taken once before the loop, so each listener is told of the same state and time.
    const AnimatorStateInfo left = CurrentState();
    for (int i = 0; i < Object().ComponentCount(); ++i) {
      Component& component = Object().ComponentAt(i);
      if (auto* listener = dynamic_cast<AnimatorStateListener*>(&component)) {
        Dispatch(component, "OnStateExit", [&] { listener->OnStateExit(*this, left); });
      }
    }
  }
  if (!self) return;
  m_state = state;
  m_time = 0;
  // No time has passed in this state yet: events at time 0 still count, and a clip without length
  // reads as 0 rather than fully played.
  m_fresh = true;
  const AnimatorStateInfo entered = CurrentState();
  for (int i = 0; i < Object().ComponentCount(); ++i) {
    Component& component = Object().ComponentAt(i);
    if (auto* listener = dynamic_cast<AnimatorStateListener*>(&component)) {
      Dispatch(component, "OnStateEnter", [&] { listener->OnStateEnter(*this, entered); });
    }
  }
}

// Starts again from the entry state, keeping parameter values that already exist; Rebind is the
// one that resets them. Check runs before Enter so that the transitions are marked by the first
// Update.
void Animator::OnEnable() {
  if (!m_parametersMade) ResetParameters();
  Check();
  m_bindings.clear();
  m_state = -1;
  m_fadeFrom = -1;
  if (states.empty()) return;
  const int entry = FindState(entryState);
  // An empty or unknown entry name falls back to the first state.
  Enter(entry >= 0 ? entry : 0);
}

void Animator::Rebind() {
  ResetParameters();
  m_bindings.clear();
  m_state = -1;
  m_fadeFrom = -1;
  // An animator that is not live is only cleared here; OnEnable enters the entry state later.
  if (states.empty() || !IsLive()) return;
  const int entry = FindState(entryState);
  Enter(entry >= 0 ? entry : 0);
}

void Animator::OnFrame() { Update(GetWorld().GetTime().deltaTime); }

// `from` and `to` are unwrapped times, so a long step over a short loop calls an event once for
// each round passed. The state is picked before the loop, so an event that switches states does
// not hold back the step's other events.
void Animator::FireEvents(float from, float to, bool fromStart) {
  const AnimatorStateDef& state = states[m_state];
  const float length = StateLength(m_state);
  for (const AnimationEventDef& event : events) {
    if (event.clip != state.clip) continue;
    const int times = TimesPassed(event.time, from, to, fromStart, length, state.loop);
    for (int n = 0; n < times; ++n) {
      if (!CallAnimationEvent(Object(), event.method, event.argument)) {
        GetWorld().Log().Error("animator: '" + Object().Path() + "': animation event '" + event.method +
                               "' of clip '" + state.clip + "' has no receiver");
      }
    }
  }
}

bool Animator::Holds(const AnimatorTransitionDef& transition) const {
  const float normalized = CurrentState().normalizedTime;
  // Normalized time keeps growing past 1 while a state loops, so an exit time of 1.5 is reached
  // halfway through the second round.
  if (transition.hasExitTime && normalized < transition.exitTime) return false;
  for (const AnimatorCondition& c : transition.conditions) {
    const Parameter* p = nullptr;
    for (const Parameter& candidate : m_parameters) {
      if (candidate.name == c.parameter) p = &candidate;
    }
    if (!p) return false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        // A set trigger has the value 1, so this mode tests triggers just as it does bools.
        if (p->value == 0) return false;
        break;
      case AnimatorConditionMode::IfNot:
        if (p->value != 0) return false;
        break;
      case AnimatorConditionMode::Greater:
        if (!(p->value > c.threshold)) return false;
        break;
      case AnimatorConditionMode::Less:
        if (!(p->value < c.threshold)) return false;
        break;
      case AnimatorConditionMode::Equals:
        if (p->value != c.threshold) return false;
        break;
      case AnimatorConditionMode::NotEqual:
        if (p->value == c.threshold) return false;
        break;
    }
  }
  return true;
}

// Takes at most one transition per call. The first pass looks at the AnyState transitions, so they
// win over those of the current state; within a pass the order of the list decides.
bool Animator::TryTransitions() {
  const std::string current = states[m_state].name;
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < transitions.size(); ++i) {
      const AnimatorTransitionDef& t = transitions[i];
      // A transition added since the last Check has no mark yet and is passed over.
      if (i >= m_usable.size() || !m_usable[i]) continue;
      const bool fromAny = t.from == kAnyState;
      if (pass == 0 ? !fromAny : (fromAny || t.from != current)) continue;
      // Otherwise a condition that stays true would restart the same state on every update.
      if (fromAny && t.to == current) continue;
      if (!Holds(t)) continue;
      // Taking a transition uses up the triggers it names. This comes before Enter, so a trigger
      // that a listener sets while the state changes is kept for a later transition.
      for (const AnimatorCondition& c : t.conditions) {
        for (Parameter& p : m_parameters) {
          if (p.name == c.parameter && p.type == AnimatorParameterType::Trigger) p.value = 0;
        }
      }
      // Enter sets the time back to 0, so the old position is saved for the clip to play on from
      // during the fade.
      const int left = m_state;
      const float leftTime = m_time;
      Enter(FindState(t.to));
      // There is only one fade at a time: a new one replaces a fade still running, and a
      // transition without duration ends it.
      if (t.duration > 0 && m_state != left) {
        m_fadeFrom = left;
        m_fadeTime = leftTime;
        m_fadeElapsed = 0;
        m_fadeDuration = t.duration;
      } else {
        m_fadeFrom = -1;
      }
      return true;
    }
  }
  return false;
}

void Animator::Update(float seconds) {
  if (!IsLive() || m_state < 0 || m_state >= static_cast<int>(states.size())) return;
  const Ref<Animator> self(*this);
  const int state = m_state;
  const float from = m_time;
  const bool fromStart = m_fresh;
  // Left to run past the clip's length: the events need the unwrapped time, and ClipTime wraps it
  // for sampling.
  m_time += seconds * speed * states[m_state].speed;
  if (seconds > 0) m_fresh = false;
  // The state being left plays on at its own speed, while the fade follows only the animator's: at
  // speed 2 a fade of 0.5 seconds is over after 0.25.
  if (m_fadeFrom >= 0) {
    m_fadeTime += seconds * speed * states[m_fadeFrom].speed;
    m_fadeElapsed += seconds * speed;
    if (m_fadeElapsed >= m_fadeDuration) m_fadeFrom = -1;
  }
  FireEvents(from, m_time, fromStart);
  // An event may have disabled the animator or changed its state.
  if (!self || !IsLive() || m_state != state) return;
  // The clip's values at the new time first, so that a state left now still shows its end.
  ApplyClips();
  if (!self || !IsLive()) return;
  // The state just entered is applied in the same update, from time 0; otherwise its values would
  // first show an update later.
  if (TryTransitions() && self && IsLive()) ApplyClips();
}

}  // namespace engine
