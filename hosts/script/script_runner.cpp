/*
 * Plays a parsed script against a live world, advancing it frame by frame through the step hook.
 * Run first steps until the ready hook agrees, then passes each script step to Execute, then goes
 * on stepping until the world ends or time is up. Execute turns a step into input, messages or
 * preference writes, in many cases followed by a frame so that the game can react. One deadline in
 * world time covers all three phases, and a step that cannot find its target is logged as an error
 * without stopping the script.
 */
#include "hosts/script/script_runner.h"


#include "engine/core/preference_store.h"
#include "engine/core/world.h"
#include "engine/input/input_driver.h"
#include "engine/input/input_point.h"
#include "engine/input/input_system.h"
#include "engine/core/access_modes.h"
#include "engine/ui/keyboard_focus.h"
#include "engine/ui/switch_scan.h"
#include "hosts/script/focus_keys.h"

namespace hosts {

namespace {

engine::InputPoint PointOf(const ScriptTarget& target) {
  switch (target.kind) {
    case ScriptTarget::Kind::Object: return engine::InputPoint::OnObject(target.path);
    case ScriptTarget::Kind::World: return engine::InputPoint::InWorld({target.point.x, target.point.y, 0});
    case ScriptTarget::Kind::Screen: return engine::InputPoint::OnScreen(target.point);
  }
  return {};
}

void Feed(engine::World& world, const RecordedEvent& event) {
  switch (event.kind) {
    case RecordedEvent::Kind::Pointer: {
      engine::PointerModel& pointers = engine::InputSystem::Of(world).Pointers();
      const RecordedPointer& p = event.pointer;
      using Kind = RecordedPointer::Kind;
      if (p.id == engine::PointerModel::kMouse) {
        if (p.kind == Kind::Down) pointers.MouseDown(p.position);
        if (p.kind == Kind::Move) pointers.MouseMove(p.position);
        if (p.kind == Kind::Up) pointers.MouseUp(p.position);
      } else {
        if (p.kind == Kind::Down) pointers.TouchDown(p.id, p.position);
        if (p.kind == Kind::Move) pointers.TouchMove(p.id, p.position);
        if (p.kind == Kind::Up) pointers.TouchUp(p.id, p.position);
      }
      break;
    }
    case RecordedEvent::Kind::Message: {
      engine::World* target = &world;
      // The closure copies the strings, so it does not depend on the event still existing when it
      // runs.
      world.Post([target, object = event.object, method = event.method, arg = event.arg] {
        target->SendMessage(object, method, arg);
      }, "host message");
      break;
    }
    case RecordedEvent::Kind::ScreenSize:
      world.SetScreen({event.width, event.height});
      break;
    case RecordedEvent::Kind::Quit:
      world.Quit(0);
      break;
    case RecordedEvent::Kind::Key:
      engine::PressFocusKey(world, event.key);
      break;
    case RecordedEvent::Kind::KeyUp:
      engine::KeyboardFocus::Of(world).KeyUp(world, event.key);
      break;
    case RecordedEvent::Kind::Switch:
      engine::SwitchScan::Of(world).Press(world);
      break;
  }
}

// Looks the path up afresh on each call, so an object that appears while the script waits can be
// found. No focus gives false whatever the path finds.
bool HasFocus(engine::World& world, const ScriptTarget& target) {
  const engine::Ref<engine::SceneObject> focused = engine::KeyboardFocus::Of(world).Focused(world);
  return focused && focused == engine::InputDriver::FindByPath(world, target.path);
}

}  // namespace

ScriptRunner::ScriptRunner(engine::World& world, PlayScript script, Hooks hooks)
    : m_world(world), m_script(std::move(script)), m_hooks(std::move(hooks)) {}

bool ScriptRunner::OverTime() const { return m_world.GetTime().time >= m_deadline; }

// Returns true only if the world ended; running out of steps is not enough, since stepping
// continues to the deadline after the last one. Without a ready hook the steps start at once.
bool ScriptRunner::Run(double maxSeconds) {
  m_deadline = m_world.GetTime().time + maxSeconds;
  while (!m_world.HasEnded() && !OverTime() && !(m_hooks.ready && m_hooks.ready())) m_hooks.step();
  for (const ScriptStep& step : m_script.steps) {
    if (m_world.HasEnded() || OverTime()) break;
    Execute(step);
  }
  while (!m_world.HasEnded() && !OverTime()) m_hooks.step();
  return m_world.HasEnded();
}

void ScriptRunner::Execute(const ScriptStep& step) {
  // The input driver runs the frames of a drag itself; its frames are not paced, which only
  // matters while content loads, and the steps start after that.
  engine::InputDriver driver(m_world);
  const auto failed = [&](const char* what) {
    m_world.Log().Error("script step " + std::to_string(step.line) + ": " + what);
  };
  switch (step.kind) {
    case ScriptStep::Kind::Wait: {
      // Ten additions of 0.1 give 0.9999999999999999 in double precision; the small tolerance
      // below keeps such rounding from costing an extra frame.
      const double until = m_world.GetTime().time + step.seconds;
      while (!m_world.HasEnded() && !OverTime() && m_world.GetTime().time + 1e-9 < until) m_hooks.step();
      break;
    }
    case ScriptStep::Kind::Frames:
      for (int i = 0; i < step.frames && !m_world.HasEnded() && !OverTime(); ++i) m_hooks.step();
      break;
    case ScriptStep::Kind::Press:
      // A failed press is logged and the frame still runs, unlike a tap or drag, which stops
      // there.
      if (!driver.Press(PointOf(*step.target))) failed("nothing to press there");
      m_hooks.step();
      break;
    case ScriptStep::Kind::Move:
      if (!driver.Move(PointOf(*step.target))) failed("nowhere to move to");
      m_hooks.step();
      break;
    case ScriptStep::Kind::Release:
      if (step.target && !driver.Move(PointOf(*step.target))) failed("nowhere to release at");
      // Released even when the move failed, so the pointer is not left down.
      driver.Release();
      m_hooks.step();
      break;
    case ScriptStep::Kind::Key: {
      const engine::FocusKey key = FocusKeyNamed(step.text).value_or(engine::FocusKey::Next);
      if (step.frames > 0) {
        engine::KeyboardFocus& focus = engine::KeyboardFocus::Of(m_world);
        focus.Key(m_world, key);
        // The loop counts the frame the key goes down in: a hold of 24 runs 25 frames with the key
        // down, then one more after it is let go.
        for (int i = 0; i <= step.frames && !m_world.HasEnded() && !OverTime(); ++i) m_hooks.step();
        focus.KeyUp(m_world, key);
        m_hooks.step();
        break;
      }
      // Always false without a target, so a plain key step goes through the loop below once. With
      // a target that already has the focus, no key is pressed.
      const auto reached = [&] { return step.target && HasFocus(m_world, *step.target); };
      // A child tabs on until the ring is where it wants; a full round without it is a script fault.
      const std::size_t presses = step.target ? engine::KeyboardFocus::Order(m_world).size() + 1 : 1;
      std::size_t pressed = 0;
      while (pressed < presses && !reached()) {
        engine::PressFocusKey(m_world, key);
        ++pressed;
        m_hooks.step();
      }
      if (step.target && !reached()) failed("the focus never reached that object");
      break;
    }
    case ScriptStep::Kind::Switch: {
      if (step.target) {
        // The scan visits every object once a round; a carry under way holds it for a while.
        const double round = static_cast<double>(engine::KeyboardFocus::Order(m_world).size() + 2) *
                             engine::AccessModes::Of(m_world).scanSeconds;
        // Allows one extra second on top of the round. With 8 objects in the order and 1.5 seconds
        // per object this waits up to (8 + 2) * 1.5 + 1 = 16 seconds.
        const double until = m_world.GetTime().time + round + 1;
        while (!m_world.HasEnded() && !OverTime() && !HasFocus(m_world, *step.target) && m_world.GetTime().time < until) {
          m_hooks.step();
        }
        // The wait can also end by time or by the world ending, so the focus is checked again;
        // leaving here keeps the press from landing on another object.
        if (!HasFocus(m_world, *step.target)) {
          failed("the scan never reached that object");
          break;
        }
      }
      engine::SwitchScan::Of(m_world).Press(m_world);
      m_hooks.step();
      break;
    }
    case ScriptStep::Kind::Tap:
      if (!driver.Press(PointOf(*step.target))) {
        failed("nothing to tap there");
        break;
      }
      m_hooks.step();
      driver.Release();
      m_hooks.step();
      break;
    case ScriptStep::Kind::Drag:
      if (!driver.Press(PointOf(*step.target))) {
        failed("nothing to drag there");
        break;
      }
      m_hooks.step();
      // The callback tells the driver when the world has ended or time is up. The release that
      // follows is done whether or not the drag succeeded.
      if (!driver.Drag(PointOf(*step.to), step.frames, [this] { return m_world.HasEnded() || OverTime(); })) {
        failed("nowhere to drag to");
      }
      driver.Release();
      m_hooks.step();
      break;
    case ScriptStep::Kind::Message: {
      engine::World* world = &m_world;
      m_world.Post([world, object = step.object, method = step.method, arg = step.text] {
        world->SendMessage(object, method, arg);
      }, "host message");
      m_hooks.step();
      break;
    }
    case ScriptStep::Kind::SetString:
      // Preference writes run no frame of their own, so the next step follows at the same world
      // time.
      m_world.Preferences().SetString(step.key, step.text);
      break;
    case ScriptStep::Kind::SetInt:
      m_world.Preferences().SetInt(step.key, step.number);
      break;
    case ScriptStep::Kind::DeleteKey:
      m_world.Preferences().DeleteKey(step.key);
      break;
    case ScriptStep::Kind::Quit:
      m_world.Quit(0);
      m_hooks.step();
      break;
    case ScriptStep::Kind::Recorded: {
      // Each frame gets what came in before it and lasts as long as it did in the window.
      const RecordedFrames& recorded = step.recorded;
      std::size_t next = 0;
      for (std::size_t frame = 0; frame < recorded.durations.size(); ++frame) {
        if (m_world.HasEnded() || OverTime()) break;
        // A single cursor is enough because events are in frame order: with events at 0, 0 and 2,
        // frame 0 takes two, frame 1 none and frame 2 one.
        for (; next < recorded.events.size() && recorded.events[next].frame == frame; ++next) {
          Feed(m_world, recorded.events[next]);
        }
        m_world.SetNextFrameDuration(recorded.durations[frame]);
        m_hooks.step();
      }
      break;
    }
  }
}

}  // namespace hosts
