// Tap-then-tap on held controls: the input system's filter of the fed pointer (see input_system.h).
#include <vector>

#include "engine/core/access_modes.h"
#include "engine/core/dispatcher.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"

namespace engine {

namespace {

using Fed = PointerModel::Fed;
using FedKind = PointerModel::Kind;

float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }

}  // namespace

// Rewrites the fed queue: each event is passed on or swallowed, then the held pointer's own event
// for this frame goes in last. It has to run before `BeginFrame`, which empties that queue.
void InputSystem::FilterHolds(World& world) {
  using Phase = Hold::Phase;
  // A hold already in progress is still filtered after tap-then-tap is switched off, so that it
  // can still get its Up.
  if (m_hold.phase == Phase::None && !AccessModes::Of(world).tapTap) return;
  const std::vector<Fed> fed = m_pointers.TakeFed();
  for (const Fed& event : fed) {
    if (event.id <= PointerModel::kKeys) {
      m_pointers.Feed(event);
      continue;
    }
    FilterHeld(world, event);
  }
  if (m_hold.phase == Phase::None) return;
  if (!m_hold.control || !m_hold.control->ActiveInHierarchy()) {
    // The control went away under the held pointer: nothing holds it down any more.
    m_pointers.Feed({FedKind::Up, m_hold.id, m_hold.at});
    m_hold = {};
    return;
  }
  if (m_hold.phase == Phase::Releasing) {
    m_pointers.Feed({FedKind::Up, m_hold.id, m_hold.at});
    m_hold = {};
  } else if (m_hold.phase == Phase::Gliding) {
    ++m_hold.frame;
    // With 4 frames from x 100 to 200 the points are 125, 150, 175 and 200.
    m_hold.at = m_hold.from + (m_hold.to - m_hold.from) * (static_cast<float>(m_hold.frame) / m_hold.frames);
    m_pointers.Feed({FedKind::Move, m_hold.id, m_hold.at});
    // The last Move and the Up fall in different frames: this only changes the phase, and the next
    // call feeds the Up.
    if (m_hold.frame >= m_hold.frames) m_hold.phase = m_hold.releaseAfter ? Phase::Releasing : Phase::Held;
  }
}

void InputSystem::FilterHeld(World& world, const Fed& event) {
  using Phase = Hold::Phase;
  switch (m_hold.phase) {
    case Phase::None: {
      m_pointers.Feed(event);
      // The press is fed first, so the control sees it as usual. `IsPrimaryDown` still tells the
      // state of the last `BeginFrame`, so a press made while the primary was down starts no hold.
      if (event.kind != FedKind::Down || m_pointers.IsPrimaryDown()) return;
      Ref<SceneObject> control;
      TapHold kind = TapHold::None;
      for (PointerLayer* layer : m_layers) {
        if (kind != TapHold::None) break;
        Dispatch(world.Log(), "PointerLayer.HoldsOnTap", [&] { kind = layer->HoldsOnTap(world, event.position, control); });
      }
      if (kind == TapHold::None || !control) return;
      m_hold.phase = Phase::Pressed;
      m_hold.kind = kind;
      m_hold.control = control;
      m_hold.id = event.id;
      m_hold.pressedAt = world.GetTime().time;
      m_hold.at = event.position;
      return;
    }
    case Phase::Pressed:
      if (event.id != m_hold.id) {
        m_pointers.Feed(event);
        return;
      }
      // A Drag control is held however long the press lasted. A Hold control is held only after a
      // short press; a longer one ends as an ordinary press and release.
      if (event.kind == FedKind::Up && Distance(event.position, m_hold.at) <= kTapSlop &&
          (m_hold.kind == TapHold::Drag || world.GetTime().time - m_hold.pressedAt <= kHoldTapSeconds)) {
        m_hold.phase = Phase::Held;  // the release is held back
        return;
      }
      m_pointers.Feed(event);
      if (event.kind == FedKind::Up || Distance(event.position, m_hold.at) > kTapSlop) {
        m_hold = {};  // a drag of its own
        return;
      }
      m_hold.at = event.position;
      return;
    case Phase::Held:
      // Nothing is passed on while held, so the control keeps seeing its pointer down. The next
      // tap counts at its Up, and only after a Down: it moves a Drag control there if far enough
      // away, otherwise it releases.
      if (event.kind == FedKind::Down) {
        m_hold.nextDown = true;
      } else if (event.kind == FedKind::Up && m_hold.nextDown) {
        m_hold.nextDown = false;
        if (m_hold.kind == TapHold::Drag && Distance(event.position, m_hold.at) > kTapSlop) {
          Glide(event.position, kCarryFrames, true);
        } else {
          m_hold.phase = Phase::Releasing;
        }
      }
      return;
    case Phase::Gliding:
    case Phase::Releasing:
      return;
  }
}

void InputSystem::Glide(Vec2 to, int frames, bool releaseAfter) {
  m_hold.phase = Hold::Phase::Gliding;
  // Starting from the current point keeps a glide that is replaced midway from jumping.
  m_hold.from = m_hold.at;
  m_hold.to = to;
  m_hold.frame = 0;
  m_hold.frames = frames;
  m_hold.releaseAfter = releaseAfter;
}

void InputSystem::TurnHeld(Vec2 by) {
  if (m_hold.kind != TapHold::Drag) return;
  if (m_hold.phase == Hold::Phase::Held) {
    Glide(m_hold.at + by, kStepFrames, false);
  } else if (m_hold.phase == Hold::Phase::Gliding && !m_hold.releaseAfter) {
    // Steps add to the old goal, not to the point reached: two steps of 10 from x 100 end at 120,
    // even if the second comes at 105.
    Glide(m_hold.to + by, kStepFrames, false);  // a key pressed again before the last step ended
  }
}

void InputSystem::LetGoHeld() {
  if (m_hold.phase == Hold::Phase::Held || m_hold.phase == Hold::Phase::Pressed) {
    m_hold.phase = Hold::Phase::Releasing;
  } else if (m_hold.phase == Hold::Phase::Gliding) {
    // The glide runs to its end before the release.
    m_hold.releaseAfter = true;
  }
}

}  // namespace engine
